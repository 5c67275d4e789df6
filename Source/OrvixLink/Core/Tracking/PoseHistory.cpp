/*
 * Keeps, per camera or talent number, a ring of received poses and answers with the pose at an
 * earlier time. Add writes into a fixed ring of Capacity slots, where Newest is the slot of the
 * latest entry and Count how many are valid, and replaces the newest entry when the new pose is
 * closer than MinSpacingSeconds to it. GetAt walks the ring from newest to oldest, finds the two
 * entries around the asked time and blends them with InterpolatePose, which lerps positions,
 * vectors and lens values and slerps rotations. The template is built here for both pose types,
 * matching the extern declarations.
 */
#include "Core/Tracking/PoseHistory.h"

#include "Core/Math/Quat.h"

#include <algorithm>
#include <cmath>

namespace Orvix
{
	namespace
	{
		// Weighted rather than A + (B - A) * Alpha: the difference of two far-apart values overflows.
		double Lerp(double A, double B, double Alpha)
		{
			// With Alpha 0 this gives A and with Alpha 1 gives B, exactly.
			return A * (1.0 - Alpha) + B * Alpha;
		}

		FVector Lerp(const FVector& A, const FVector& B, double Alpha)
		{
			return FVector(Lerp(A.X, B.X, Alpha), Lerp(A.Y, B.Y, Alpha), Lerp(A.Z, B.Z, Alpha));
		}

		float Lerp(float A, float B, double Alpha)
		{
			return float(Lerp(double(A), double(B), Alpha));
		}

		bool IsFinite(const FVector& Vector)
		{
			return std::isfinite(Vector.X) && std::isfinite(Vector.Y) && std::isfinite(Vector.Z);
		}

		bool IsFinite(const FOrvixCameraPose& Pose)
		{
			return IsFinite(Pose.Location) && std::isfinite(Pose.Rotation.Pitch) && std::isfinite(Pose.Rotation.Yaw) &&
				std::isfinite(Pose.Rotation.Roll) && std::isfinite(Pose.FieldOfView) && std::isfinite(Pose.AspectRatio) &&
				std::isfinite(Pose.FocusDistance);
		}

		bool IsFinite(const FOrvixTalentPose& Pose)
		{
			return IsFinite(Pose.Location) && IsFinite(Pose.WidthVector) && IsFinite(Pose.HeightVector);
		}

		FQuat Slerp(FQuat A, const FQuat& B, double Alpha)
		{
			// The quaternions' dot product, the cosine of half the angle between the rotations.
			double Cosine = A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
			// q and -q are one rotation: take the short way round.
			if (Cosine < 0.0)
			{
				A = FQuat(-A.X, -A.Y, -A.Z, -A.W);
				Cosine = -Cosine;
			}
			double WeightA = 1.0 - Alpha;
			double WeightB = Alpha;
			// Near 1 the sine below is near 0 and the division unstable; the linear weights are
			// used instead, and normalizing afterwards keeps a unit quaternion.
			if (Cosine < 0.9999)
			{
				const double Angle = std::acos(Cosine);
				const double Sine = std::sin(Angle);
				WeightA = std::sin((1.0 - Alpha) * Angle) / Sine;
				WeightB = std::sin(Alpha * Angle) / Sine;
			}
			return FQuat(
				WeightA * A.X + WeightB * B.X, WeightA * A.Y + WeightB * B.Y, WeightA * A.Z + WeightB * B.Z, WeightA * A.W + WeightB * B.W)
				.GetNormalized();
		}
	}

	FOrvixCameraPose InterpolatePose(const FOrvixCameraPose& A, const FOrvixCameraPose& B, double Alpha)
	{
		FOrvixCameraPose Result = A;
		Result.Location = Lerp(A.Location, B.Location, Alpha);
		// Rotation goes through quaternions so a yaw of 179 to -179 blends across 180, not through
		// 0.
		Result.Rotation = Slerp(A.Rotation.Quaternion(), B.Rotation.Quaternion(), Alpha).Rotator();
		Result.FieldOfView = Lerp(A.FieldOfView, B.FieldOfView, Alpha);
		Result.AspectRatio = Lerp(A.AspectRatio, B.AspectRatio, Alpha);
		// 0 means "no focus sent": blending it with a distance would invent one.
		Result.FocusDistance =
			A.FocusDistance > 0.0f && B.FocusDistance > 0.0f ? Lerp(A.FocusDistance, B.FocusDistance, Alpha) : A.FocusDistance;
		// The number and flags stay A's, but the time is the newer entry's.
		Result.ReceivedTime = B.ReceivedTime;
		return Result;
	}

	FOrvixTalentPose InterpolatePose(const FOrvixTalentPose& A, const FOrvixTalentPose& B, double Alpha)
	{
		FOrvixTalentPose Result = A;
		Result.Location = Lerp(A.Location, B.Location, Alpha);
		Result.WidthVector = Lerp(A.WidthVector, B.WidthVector, Alpha);
		Result.HeightVector = Lerp(A.HeightVector, B.HeightVector, Alpha);
		Result.ReceivedTime = B.ReceivedTime;
		return Result;
	}

	template <typename PoseType>
	void TOrvixPoseHistory<PoseType>::Add(const PoseType& Pose)
	{
		if (Entries.empty())
		{
			// Slots are allocated on the first Add, so an unused history reports 0 bytes.
			Entries.resize(Capacity);
		}
		// Example: newest entry at 10.000 s, a pose at 10.0015 s overwrites it; one at 10.002 s
		// takes a new slot.
		if (Count > 0 && Pose.ReceivedTime - GetEntry(0).ReceivedTime < MinSpacingSeconds)
		{
			Entries[Newest] = Pose;
			return;
		}
		// Newest starts at -1, so the first entry lands in slot 0; once full the oldest slot is
		// overwritten.
		Newest = (Newest + 1) % Capacity;
		Entries[Newest] = Pose;
		Count = (std::min)(Count + 1, Capacity);
	}

	template <typename PoseType>
	bool TOrvixPoseHistory<PoseType>::GetAt(double Time, PoseType& OutPose) const
	{
		if (Count == 0)
		{
			return false;
		}
		// At or after the newest entry: the newest as it stands, no extrapolation.
		if (Time >= GetEntry(0).ReceivedTime)
		{
			OutPose = GetEntry(0);
			return true;
		}
		for (int32_t Age = 1; Age < Count; ++Age)
		{
			const PoseType& Before = GetEntry(Age);
			if (Before.ReceivedTime <= Time)
			{
				const PoseType& After = GetEntry(Age - 1);
				const double Span = After.ReceivedTime - Before.ReceivedTime;
				// Example: Before at 10.000, After at 10.020, Time 10.005 gives Alpha 0.25. Equal
				// times give After.
				const double Alpha = Span > 0.0 ? (Time - Before.ReceivedTime) / Span : 1.0;
				OutPose = InterpolatePose(Before, After, Alpha);
				// Both entries are finite; should a blend of them still not be, the nearer one stands in.
				if (!IsFinite(OutPose))
				{
					OutPose = Alpha < 0.5 ? Before : After;
				}
				return true;
			}
		}
		// Time older than every entry: the oldest one.
		OutPose = GetEntry(Count - 1);
		return true;
	}

	template class TOrvixPoseHistory<FOrvixCameraPose>;
	template class TOrvixPoseHistory<FOrvixTalentPose>;
}
