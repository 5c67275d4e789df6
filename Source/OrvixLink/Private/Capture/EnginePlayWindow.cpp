/*
 * Measures and resizes the Play window through weak pointers that are pinned on each call, and
 * also reports where the game viewport widget sits on the desktop. A closed window reads as zero
 * position and size, not maximized and fullscreen, and it ignores resizes. When the viewport is
 * gone, no geometry is returned. The key is the window's address at construction, the same address
 * the back-buffer event passes.
 */
#include "Capture/EnginePlayWindow.h"

#include "Layout/Geometry.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

FEnginePlayWindow::FEnginePlayWindow(const TSharedPtr<SWindow>& InWindow, const TSharedPtr<SViewport>& InViewport)
	: Window(InWindow), Viewport(InViewport), Key(static_cast<Orvix::FOrvixWindowKey>(InWindow.Get()))
{
}

Orvix::FVector2D FEnginePlayWindow::GetPositionInScreen() const
{
	const TSharedPtr<SWindow> Pinned = Window.Pin();
	if (!Pinned)
	{
		return Orvix::FVector2D();
	}
	const FVector2D Position = Pinned->GetPositionInScreen();
	return Orvix::FVector2D(Position.X, Position.Y);
}

Orvix::FVector2D FEnginePlayWindow::GetClientSizeInScreen() const
{
	const TSharedPtr<SWindow> Pinned = Window.Pin();
	if (!Pinned)
	{
		return Orvix::FVector2D();
	}
	const FVector2D Size = Pinned->GetClientSizeInScreen();
	return Orvix::FVector2D(Size.X, Size.Y);
}

bool FEnginePlayWindow::IsWindowMaximized() const
{
	const TSharedPtr<SWindow> Pinned = Window.Pin();
	return Pinned ? Pinned->IsWindowMaximized() : false;
}

Orvix::EWindowMode FEnginePlayWindow::GetWindowMode() const
{
	const TSharedPtr<SWindow> Pinned = Window.Pin();
	// The engine reads the mode from the native window, which a closed or not yet shown window
	// lacks; such a window is never resized.
	if (!Pinned || !Pinned->GetNativeWindow().IsValid())
	{
		// Fullscreen is also the answer for any mode this code does not map.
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

void FEnginePlayWindow::Resize(Orvix::FVector2D NewClientSize)
{
	if (const TSharedPtr<SWindow> Pinned = Window.Pin())
	{
		Pinned->Resize(FVector2D(NewClientSize.X, NewClientSize.Y));
	}
}

std::optional<Orvix::FOrvixWidgetGeometry> FEnginePlayWindow::GetViewportGeometry() const
{
	const TSharedPtr<SViewport> Pinned = Viewport.Pin();
	if (!Pinned)
	{
		return std::nullopt;
	}
	// Desktop pixels, the space of the window's screen position.
	const FGeometry& Geometry = Pinned->GetTickSpaceGeometry();
	// The local size is in widget units; the accumulated render transform carries layout offset
	// and scale, so a 960x540 local size under a 2x scale becomes 1920x1080.
	const FVector2D LocalSize = Geometry.GetLocalSize();
	const FSlateRenderTransform& Transform = Geometry.GetAccumulatedRenderTransform();
	const FVector2f Position = Transform.TransformPoint(FVector2f::ZeroVector);
	// TransformVector applies the scale but not the translation, so Size is an extent rather than
	// a point.
	const FVector2f Size = Transform.TransformVector(FVector2f(LocalSize));
	Orvix::FOrvixWidgetGeometry Result;
	Result.AbsolutePosition = Orvix::FVector2D(Position.X, Position.Y);
	Result.AbsoluteSize = Orvix::FVector2D(Size.X, Size.Y);
	return Result;
}
