#pragma once

#include "Core/Tracking/OrvixPoses.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvix
{
	// The poses of one camera or talent number as they were received, for a tracking delay. Its
	// memory is bounded whatever the datagram rate: poses closer together than MinSpacingSeconds
	// replace the newest entry, and at most Capacity entries are kept.
	template <typename PoseType>
	class TOrvixPoseHistory
	{
	public:
		static constexpr int32_t Capacity = 256;
		// 256 entries 2 ms apart cover the longest delay (500 ms) at any rate.
		static constexpr double MinSpacingSeconds = 0.002;

		// Pose.ReceivedTime must not be older than the newest entry's.
		void Add(const PoseType& Pose);

		// The pose as it was at Time: interpolated between the two entries around it, the oldest
		// entry before it, the newest after it. False when empty.
		bool GetAt(double Time, PoseType& OutPose) const;

		bool IsEmpty() const { return Count == 0; }
		size_t GetAllocatedBytes() const { return Entries.capacity() * sizeof(PoseType); }

	private:
		const PoseType& GetEntry(int32_t Age) const { return Entries[(Newest - Age + Capacity) % Capacity]; }

		std::vector<PoseType> Entries;
		int32_t Newest = -1;
		int32_t Count = 0;
	};

	// Pose A moved Alpha (0 to 1) of the way to B: location, vectors and lens linearly, rotation by
	// slerp; what cannot be blended (numbers, flags) is A's.
	FOrvixCameraPose InterpolatePose(const FOrvixCameraPose& A, const FOrvixCameraPose& B, double Alpha);
	FOrvixTalentPose InterpolatePose(const FOrvixTalentPose& A, const FOrvixTalentPose& B, double Alpha);

	extern template class TOrvixPoseHistory<FOrvixCameraPose>;
	extern template class TOrvixPoseHistory<FOrvixTalentPose>;
}
