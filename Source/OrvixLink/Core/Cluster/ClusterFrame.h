#pragma once

#include "Core/Tracking/TrackingSnapshot.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvix
{
	// One frame's tracking as a render cluster's primary hands it to every node.
	struct FOrvixClusterFrame
	{
		// Counts the primary's frames from 1; nodes compare frames by it.
		uint64_t Sequence = 0;
		// The primary's clock (FClock seconds) when it took the snapshot: with it a node turns the
		// receive times into ages, whatever its own clock reads.
		double PrimaryTime = 0.0;
		FOrvixTrackingSnapshot Tracking;
	};

	inline constexpr uint8_t ClusterFrameVersion = 1;

	// Little-endian, versioned, fixed-size entries: "OVXK", version, flags, counts, then the poses.
	std::vector<uint8_t> EncodeClusterFrame(const FOrvixClusterFrame& Frame);

	// The record comes from the network: every count, size, number and id is checked. False with
	// the broken rule in OutError; OutFrame untouched then.
	bool DecodeClusterFrame(std::span<const uint8_t> Bytes, FOrvixClusterFrame& OutFrame, std::string& OutError);

	// The same record as text (lower-case hex), for channels that carry strings.
	std::string EncodeClusterFrameText(const FOrvixClusterFrame& Frame);
	bool DecodeClusterFrameText(std::string_view Text, FOrvixClusterFrame& OutFrame, std::string& OutError);
}
