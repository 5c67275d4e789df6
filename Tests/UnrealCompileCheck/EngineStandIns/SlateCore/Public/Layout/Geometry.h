#pragma once

// Mirrors SlateCore/Public/Layout/Geometry.h, 5.1-5.8: local size and render transform.
#include "CoreMinimal.h"

// A 2D float transform (scale, shear, translation) in desktop pixels.
class FSlateRenderTransform
{
public:
	FVector2f TransformPoint(const FVector2f& Point) const;
	FVector2f TransformVector(const FVector2f& Vector) const;
};

class FGeometry
{
public:
	FVector2D GetLocalSize() const;
	const FSlateRenderTransform& GetAccumulatedRenderTransform() const;
};
