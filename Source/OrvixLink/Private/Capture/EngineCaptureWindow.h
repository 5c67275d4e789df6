#pragma once

#include "CoreMinimal.h"

#include "Core/Capture/CaptureWindow.h"

class SWindow;

// The Play window as the picture output measures and sizes it. Holds the window weakly: a
// closed window reads as zero size and is never resized. Game thread, except GetKey.
class FEngineCaptureWindow final : public Orvix::IOrvixCaptureWindow
{
public:
	explicit FEngineCaptureWindow(const TSharedPtr<SWindow>& InWindow);

	Orvix::FOrvixWindowKey GetKey() const override { return Key; }
	Orvix::FVector2D GetPositionInScreen() const override;
	Orvix::FVector2D GetClientSizeInScreen() const override;
	bool IsWindowMaximized() const override;
	Orvix::EWindowMode GetWindowMode() const override;
	void Resize(Orvix::FVector2D NewClientSize) override;
	bool IsValid() const override { return Window.IsValid(); }

private:
	TWeakPtr<SWindow> Window;
	// The address the back-buffer event passes for this window.
	Orvix::FOrvixWindowKey Key;
};
