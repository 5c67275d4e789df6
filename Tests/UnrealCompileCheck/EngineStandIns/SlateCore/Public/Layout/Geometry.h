#pragma once

// Mirrors SlateCore/Public/Layout/Geometry.h, 5.1-5.8: local size and render transform
// (FSlateRenderTransform is Core's FTransform2D, from Rendering/SlateRenderTransform.h).
#if ORVIX_STANDIN_ENGINE_MINOR == 3
#include "Types/SlateVector2.h"
#endif
#include "CoreMinimal.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
#include "Types/SlateVector2.h"
#endif
#include "Containers/UnrealString.h"
#include "Math/Vector2D.h"
#include "Templates/SharedPointer.h"

// A 2D transform (scale, shear, translation) in desktop pixels; its calls keep the vector's type.
class FTransform2D
{
public:
	template <typename VType>
	TVector2<VType> TransformPoint(const TVector2<VType>& Point) const;
	template <typename VType>
	TVector2<VType> TransformVector(const TVector2<VType>& Vector) const;
};
using FSlateRenderTransform = FTransform2D;

class FGeometry
{
public:
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
	UE::Slate::FDeprecateVector2DResult GetLocalSize() const;
#else
	const FVector2D& GetLocalSize() const;
#endif
	const FSlateRenderTransform& GetAccumulatedRenderTransform() const;
};
