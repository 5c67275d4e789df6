#pragma once

#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"

#include <cstdint>

namespace Orvix
{
	// A camera pose from the host, in Unreal units relative to the stage origin.
	struct FOrvixCameraPose
	{
		FVector Location = FVector(0.0, 0.0, 0.0); // centimetres
		FRotator Rotation = FRotator(0.0, 0.0, 0.0); // degrees
		float FieldOfView = 60.0f; // horizontal, degrees
		float AspectRatio = 16.0f / 9.0f; // the float 0x3FE38E39
		float FocusDistance = 0.0f; // centimetres; 0 when none was sent
		int32_t CameraId = 0;
		bool bNative = false; // native camera datagram, not FreeD
		double ReceivedTime = 0.0; // seconds of the clock when stored; decoders leave it alone
	};

	// A keyed person's card from the host, in Unreal units relative to the stage origin.
	struct FOrvixTalentPose
	{
		FVector Location = FVector(0.0, 0.0, 0.0); // middle of the card's bottom edge, centimetres
		FVector WidthVector = FVector(100.0, 0.0, 0.0); // full width along the bottom edge
		FVector HeightVector = FVector(0.0, 0.0, 180.0); // full height, bottom edge to top edge
		int32_t TalentId = 0;
		bool bVisible = false;
		double ReceivedTime = 0.0;
	};

	// The rotator whose forward axis is Forward, with UpHint as the up hint.
	FRotator MakeRotationFromAxes(const FVector& Forward, const FVector& UpHint);
}
