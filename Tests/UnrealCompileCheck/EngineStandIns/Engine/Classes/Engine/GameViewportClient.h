#pragma once

// Mirrors Engine/Classes/Engine/GameViewportClient.h, 5.1-5.8: the Play window and viewport widget.
#include "UObject/Object.h"

class SWindow;
class SViewport;

class UGameViewportClient : public UObject
{
public:
	TSharedPtr<SWindow> GetWindow() const;
	TSharedPtr<SViewport> GetGameViewportWidget() const;
};
