#pragma once

// Mirrors SlateCore/Public/Types/SlateVector2.h, 5.4-5.8, in its default form (the deprecation
// mechanisms on): what Slate's getters return and its setters take in place of FVector2D. The 5.1
// file has other types, which no call the glue makes uses.
#if ORVIX_STANDIN_ENGINE_MINOR >= 3
#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Math/Vector2D.h"
#include "Misc/Optional.h"
#else
#include "CoreMinimal.h"
#endif

#if ORVIX_STANDIN_ENGINE_MINOR >= 4

// A float vector that still reads as a double one.
struct FDeprecateSlateVector2D : public FVector2f
{
	FDeprecateSlateVector2D(const FVector2f& InValue);
	operator FVector2D() const;
};

namespace UE::Slate
{
	using FDeprecateVector2DResult = FDeprecateSlateVector2D;

	// Takes float and double vectors alike.
	struct FDeprecateVector2DParameter : FVector2f
	{
		FDeprecateVector2DParameter(float InX, float InY);
		FDeprecateVector2DParameter(const FVector2f& InValue);
		FDeprecateVector2DParameter(const FDeprecateVector2DResult& InValue);
		FDeprecateVector2DParameter(double InX, double InY);
		FDeprecateVector2DParameter(const FVector2D& InValue);
		FDeprecateVector2DParameter(const FIntPoint& InValue);
	};
}
#endif
