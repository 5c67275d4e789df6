#pragma once

#include "CoreMinimal.h"

#include "Core/Capture/ViewportWidget.h"

class SViewport;

// The game viewport widget inside the Play window, held weakly. Game thread.
class FEngineViewportWidget final : public Orvix::IOrvixViewportWidget
{
public:
	explicit FEngineViewportWidget(const TSharedPtr<SViewport>& InViewport) : Viewport(InViewport) {}

	Orvix::FOrvixWidgetGeometry GetTickSpaceGeometry() const override;
	bool IsValid() const override { return Viewport.IsValid(); }

private:
	TWeakPtr<SViewport> Viewport;
};
