/*
 * Measures the weakly held game viewport widget in desktop pixels, or returns a default geometry
 * once the widget is gone.
 */
#include "Capture/EngineViewportWidget.h"

#include "Layout/Geometry.h"
#include "Widgets/SViewport.h"

Orvix::FOrvixWidgetGeometry FEngineViewportWidget::GetTickSpaceGeometry() const
{
	Orvix::FOrvixWidgetGeometry Result;
	const TSharedPtr<SViewport> Pinned = Viewport.Pin();
	if (!Pinned)
	{
		return Result;
	}
	// Desktop pixels, the space of the window's screen position.
	const FGeometry& Geometry = Pinned->GetTickSpaceGeometry();
	const FVector2D LocalSize = Geometry.GetLocalSize();
	const FSlateRenderTransform& Transform = Geometry.GetAccumulatedRenderTransform();
	// Mapping the local origin and size through the accumulated transform gives the absolute
	// corner and extent; because the size is mapped as a vector, translation does not add to it.
	const FVector2f Position = Transform.TransformPoint(FVector2f::ZeroVector);
	const FVector2f Size = Transform.TransformVector(FVector2f(LocalSize));
	Result.AbsolutePosition = Orvix::FVector2D(Position.X, Position.Y);
	Result.AbsoluteSize = Orvix::FVector2D(Size.X, Size.Y);
	return Result;
}
