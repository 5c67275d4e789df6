#pragma once

#include <cstdint>

namespace Orvix
{
	// Unreal's FIntPoint: two int32, X the width or column, Y the height or row.
	struct FIntPoint
	{
		int32_t X = 0;
		int32_t Y = 0;

		constexpr FIntPoint() = default;
		constexpr FIntPoint(int32_t InX, int32_t InY) : X(InX), Y(InY) {}

		constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
		constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }
	};
}
