#pragma once

#include "CoreMinimal.h"

#include "Core/Capture/Window/PlayWindow.h"

class SViewport;
class SWindow;

// The Play window and its game viewport widget as the picture output measures and sizes them.
// Holds both weakly: a closed window reads as zero size and is never resized, a destroyed widget
// gives no viewport. Game thread, except GetKey.
class FEnginePlayWindow final : public Orvix::IOrvixPlayWindow
{
public:
	FEnginePlayWindow(const TSharedPtr<SWindow>& InWindow, const TSharedPtr<SViewport>& InViewport);

	Orvix::FOrvixWindowKey GetKey() const override { return Key; }
	bool IsValid() const override { return Window.IsValid(); }
	Orvix::FVector2D GetPositionInScreen() const override;
	Orvix::FVector2D GetClientSizeInScreen() const override;
	bool IsWindowMaximized() const override;
	Orvix::EWindowMode GetWindowMode() const override;
	void Resize(Orvix::FVector2D NewClientSize) override;
	std::optional<Orvix::FOrvixWidgetGeometry> GetViewportGeometry() const override;

private:
	TWeakPtr<SWindow> Window;
	TWeakPtr<SViewport> Viewport;
	// The address the back-buffer event passes for this window.
	Orvix::FOrvixWindowKey Key;
};
