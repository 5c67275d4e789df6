#pragma once

// Mirrors Engine/Classes/Engine/GameViewportClient.h, 5.1-5.8: the Play window and viewport widget.
#include "CoreMinimal.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "Widgets/SWidget.h"
#endif
#include "UObject/Object.h"

class SWindow;
class SViewport;

class UGameViewportClient : public UObject
{
public:
#if ORVIX_STANDIN_ENGINE_MINOR >= 8
	TSharedPtr<SWindow> GetWindow() const;
#else
	// Not const before 5.8, unlike the widget's getter.
	TSharedPtr<SWindow> GetWindow();
#endif
	TSharedPtr<SViewport> GetGameViewportWidget() const;
};
