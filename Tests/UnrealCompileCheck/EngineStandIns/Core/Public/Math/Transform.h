#pragma once

// Mirrors Core/Public/Math/Transform.h, 5.1-5.8: FTransform (double precision, the engine's
// left-handed Z-up frame).
#include "CoreTypes.h"
#include "Math/Quat.h"
#include "Math/Vector.h"
#include "UObject/NameTypes.h"

struct FTransform
{
	FTransform();
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D);
	FQuat GetRotation() const;
	FVector GetTranslation() const;
	FVector GetScale3D() const;
	static const FTransform Identity;
};
