#pragma once

#include "Widgets/SWidget.h"

namespace EWindowMode
{
	enum Type : int
	{
		Fullscreen,
		WindowedFullscreen,
		Windowed,
	};
}

class SWindow : public SWidget
{
public:
	FVector2D GetPositionInScreen() const;
	FVector2D GetClientSizeInScreen() const;
	bool IsWindowMaximized() const;
	EWindowMode::Type GetWindowMode() const;
	// The new client size, without border and title.
	void Resize(FVector2D NewClientSize);
};
