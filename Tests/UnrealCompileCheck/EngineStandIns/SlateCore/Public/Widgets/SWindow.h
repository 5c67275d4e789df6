#pragma once

// Mirrors SlateCore/Public/Widgets/SWindow.h, 5.1-5.8: the window's place, size and mode.
#include "Widgets/SWidget.h"

class FGenericWindow;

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
	// Reads the native window, which must exist.
	EWindowMode::Type GetWindowMode() const;
	TSharedPtr<FGenericWindow> GetNativeWindow();
	TSharedPtr<const FGenericWindow> GetNativeWindow() const;
	// The new client size, without border and title.
	void Resize(FVector2D NewClientSize);
};
