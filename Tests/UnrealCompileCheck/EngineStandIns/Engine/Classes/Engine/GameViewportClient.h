#pragma once

// Mirrors Engine/Classes/Engine/GameViewportClient.h, 5.1-5.8: the Play window and viewport widget.
#include "UObject/Object.h"

class SWindow;
class SViewport;

class UGameViewportClient : public UObject
{
public:
	// Not const, unlike the widget's getter.
	TSharedPtr<SWindow> GetWindow();
	TSharedPtr<SViewport> GetGameViewportWidget() const;
};
