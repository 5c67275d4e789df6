#pragma once

#include "CoreMinimal.h"

#include "Core/Math/Transform.h"

// The core mirrors the engine's math types with the same semantics (doubles, left-handed Z-up),
// so crossing is a field copy. Every crossing goes through here.
namespace OrvixEngineMath
{
	inline FVector ToEngine(const Orvix::FVector& V)
	{
		return FVector(V.X, V.Y, V.Z);
	}

	inline Orvix::FVector ToCore(const FVector& V)
	{
		return Orvix::FVector(V.X, V.Y, V.Z);
	}

	inline FQuat ToEngine(const Orvix::FQuat& Q)
	{
		return FQuat(Q.X, Q.Y, Q.Z, Q.W);
	}

	inline Orvix::FQuat ToCore(const FQuat& Q)
	{
		return Orvix::FQuat(Q.X, Q.Y, Q.Z, Q.W);
	}

	inline FTransform ToEngine(const Orvix::FTransform& T)
	{
		return FTransform(ToEngine(T.Rotation), ToEngine(T.Translation), ToEngine(T.Scale3D));
	}

	inline Orvix::FTransform ToCore(const FTransform& T)
	{
		return Orvix::FTransform(ToCore(T.GetRotation()), ToCore(T.GetTranslation()), ToCore(T.GetScale3D()));
	}
}
