#pragma once

// Mirrors SlateCore/Public/Widgets/SWindow.h, 5.1-5.8: the window's place, size and mode
// (EWindowMode from ApplicationCore's GenericPlatform/GenericWindow.h, which it includes).
#include "CoreMinimal.h"
#include "Layout/Geometry.h"
#include "Widgets/SWidget.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
#include "Types/SlateVector2.h"
#endif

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
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
	UE::Slate::FDeprecateVector2DResult GetPositionInScreen() const;
	UE::Slate::FDeprecateVector2DResult GetClientSizeInScreen() const;
	// The new client size, without border and title.
	void Resize(UE::Slate::FDeprecateVector2DParameter NewClientSize);
#else
	FVector2D GetPositionInScreen() const;
	FVector2D GetClientSizeInScreen() const;
	void Resize(FVector2D NewClientSize);
#endif
	bool IsWindowMaximized() const;
	// Reads the native window, which must exist.
	EWindowMode::Type GetWindowMode() const;
	TSharedPtr<FGenericWindow> GetNativeWindow();
	TSharedPtr<const FGenericWindow> GetNativeWindow() const;
};
