#pragma once

// Mirrors Core/Public/Math/Vector2D.h, 5.1-5.8: TVector2 and its double and float names (double precision, the engine's
// left-handed Z-up frame).
#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/IntPoint.h"

template <typename T>
struct TVector2
{
	T X, Y;
	TVector2();
	TVector2(T InX, T InY);
	template <typename U>
	explicit TVector2(const TVector2<U>& Other);
	static const TVector2<T> ZeroVector;
};
template <typename T>
const TVector2<T> TVector2<T>::ZeroVector;
using FVector2D = TVector2<double>;
using FVector2f = TVector2<float>;
