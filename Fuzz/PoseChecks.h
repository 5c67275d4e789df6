#pragma once

#include "Core/Tracking/OrvixPoses.h"
#include "FuzzCheck.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Orvix::Fuzz
{
	// A record's bytes, to tell an untouched record from a rewritten one bit for bit.
	template <typename FRecord>
	std::array<unsigned char, sizeof(FRecord)> BytesOf(const FRecord& Record)
	{
		static_assert(std::is_trivially_copyable_v<FRecord>);
		std::array<unsigned char, sizeof(FRecord)> Bytes;
		std::memcpy(Bytes.data(), &Record, sizeof(FRecord));
		return Bytes;
	}

	// A bitwise copy: a member-wise one may leave the padding different, and the bytes are compared.
	template <typename FRecord>
	void CopyBytes(const FRecord& From, FRecord& To)
	{
		static_assert(std::is_trivially_copyable_v<FRecord>);
		std::memcpy(static_cast<void*>(&To), &From, sizeof(FRecord));
	}

	// Padding that is never written reads differently each time under optimisation: zero it first.
	template <typename FRecord>
	void ZeroBytes(FRecord& Record)
	{
		static_assert(std::is_trivially_copyable_v<FRecord>);
		std::memset(static_cast<void*>(&Record), 0, sizeof(FRecord));
	}

	inline bool IsFinite(const FVector& Vector)
	{
		return std::isfinite(Vector.X) && std::isfinite(Vector.Y) && std::isfinite(Vector.Z);
	}

	// Values no decoder would write, so an accepted datagram shows in every field it fills.
	inline void FillSentinelCameraPose(FOrvixCameraPose& Pose)
	{
		ZeroBytes(Pose);
		Pose.Location = FVector(-7.25, 11.5, 1e9);
		Pose.Rotation = FRotator(1.25, -2.5, 3.75);
		Pose.FieldOfView = -1.0f;
		Pose.AspectRatio = -2.0f;
		Pose.FocusDistance = -3.0f;
		Pose.CameraId = -99;
		Pose.bNative = true;
		Pose.ReceivedTime = 1234.5;
	}

	inline void RequireDecodedCamera(bool bAccepted, const FOrvixCameraPose& Before, const FOrvixCameraPose& After)
	{
		if (!bAccepted)
		{
			Require(BytesOf(Before) == BytesOf(After), "a rejected datagram leaves the pose untouched");
			return;
		}
		Require(IsFinite(After.Location), "an accepted location is finite");
		Require(std::isfinite(After.Rotation.Pitch) && std::isfinite(After.Rotation.Yaw) && std::isfinite(After.Rotation.Roll),
			"an accepted rotation is finite");
		Require(std::isfinite(After.FieldOfView), "an accepted field of view is finite");
		Require(std::isfinite(After.AspectRatio), "an accepted aspect ratio is finite");
		Require(std::isfinite(After.FocusDistance), "an accepted focus distance is finite");
		Require(After.CameraId >= 0 && After.CameraId <= 255, "an accepted camera number is one byte");
		Require(After.ReceivedTime == Before.ReceivedTime, "decoders leave the receive time alone");
	}

	// One input through a camera decoder, with the checks above.
	using FCameraDecoder = bool (*)(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose);
	inline void FuzzCameraDecoder(FCameraDecoder Decode, const uint8_t* Data, size_t Size)
	{
		// An exact copy, so reading past the datagram is caught wherever the input came from.
		const std::vector<uint8_t> Datagram(Data, Data + Size);
		FOrvixCameraPose Before;
		FillSentinelCameraPose(Before);
		FOrvixCameraPose Pose;
		CopyBytes(Before, Pose);
		const bool bAccepted = Decode(Datagram.data(), static_cast<int32_t>(Datagram.size()), Pose);
		RequireDecodedCamera(bAccepted, Before, Pose);
	}
}
