/*
 * Answers the core's window queries by pinning the weak window on each call. A closed window reads
 * as zero position and size, not maximized and fullscreen, and it ignores resizes. The key is
 * taken once at construction from the window's address, so it can still be compared with the
 * back-buffer event's window after the window closes.
 */
#include "Capture/EngineCaptureWindow.h"

#include "Widgets/SWindow.h"

FEngineCaptureWindow::FEngineCaptureWindow(const TSharedPtr<SWindow>& InWindow)
	: Window(InWindow), Key(static_cast<Orvix::FOrvixWindowKey>(InWindow.Get()))
{
}

Orvix::FVector2D FEngineCaptureWindow::GetPositionInScreen() const
{
	const TSharedPtr<SWindow> Pinned = Window.Pin();
	if (!Pinned)
	{
		return Orvix::FVector2D();
	}
	const FVector2D Position = Pinned->GetPositionInScreen();
	return Orvix::FVector2D(Position.X, Position.Y);
}

Orvix::FVector2D FEngineCaptureWindow::GetClientSizeInScreen() const
{
	const TSharedPtr<SWindow> Pinned = Window.Pin();
	if (!Pinned)
	{
		return Orvix::FVector2D();
	}
	const FVector2D Size = Pinned->GetClientSizeInScreen();
	return Orvix::FVector2D(Size.X, Size.Y);
}

bool FEngineCaptureWindow::IsWindowMaximized() const
{
	const TSharedPtr<SWindow> Pinned = Window.Pin();
	return Pinned ? Pinned->IsWindowMaximized() : false;
}

Orvix::EWindowMode FEngineCaptureWindow::GetWindowMode() const
{
	const TSharedPtr<SWindow> Pinned = Window.Pin();
	// The engine reads the mode from the native window, which a closed or not yet shown window
	// lacks; such a window is never resized.
	if (!Pinned || !Pinned->GetNativeWindow().IsValid())
	{
		// Fullscreen is also the answer for any mode this code does not map, as the default branch
		// below shows.
		return Orvix::EWindowMode::Fullscreen;
	}
	switch (Pinned->GetWindowMode())
	{
	case EWindowMode::Fullscreen:
		return Orvix::EWindowMode::Fullscreen;
	case EWindowMode::WindowedFullscreen:
		return Orvix::EWindowMode::WindowedFullscreen;
	case EWindowMode::Windowed:
		return Orvix::EWindowMode::Windowed;
	default:
		return Orvix::EWindowMode::Fullscreen;
	}
}

void FEngineCaptureWindow::Resize(Orvix::FVector2D NewClientSize)
{
	if (const TSharedPtr<SWindow> Pinned = Window.Pin())
	{
		Pinned->Resize(FVector2D(NewClientSize.X, NewClientSize.Y));
	}
}
