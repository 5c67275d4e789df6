#pragma once

#include "UObject/Object.h"

class SWindow;
class SViewport;

class UGameViewportClient : public UObject
{
public:
	TSharedPtr<SWindow> GetWindow() const;
	TSharedPtr<SViewport> GetGameViewportWidget() const;
};
