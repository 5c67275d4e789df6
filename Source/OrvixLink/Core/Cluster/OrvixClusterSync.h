#pragma once

#include "Core/Cluster/ClusterFrame.h"
#include "Core/Cluster/ClusterNode.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvix
{
	class FOrvixLinkReceiver;
	class IOrvixClusterChannel;
	struct FOrvixLinkSettings;

	// One pose on every node of a render cluster in the same frame. Before each frame ticks, the
	// primary reads the port and records what the frame will read; each secondary replaces its
	// poses with that record, its receive times moved onto its own clock with their ages kept.
	// Every record holds the whole state, so a node that joins late is right from its first
	// record, and a primary whose tracking stops keeps sending the last poses, ageing alike on
	// every node. Game thread.
	class FOrvixClusterSync
	{
	public:
		explicit FOrvixClusterSync(FOrvixClusterNode InNode) : Node(std::move(InNode)) {}

		const FOrvixClusterNode& GetNode() const { return Node; }

		// Primary: this frame's tracking step, then its record.
		FOrvixClusterFrame CaptureFrame(FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings);

		// Secondary: a record from the channel. False with the reason when it cannot be read, or
		// when it is the one applied last; the poses are untouched then.
		bool ApplyFrame(std::span<const uint8_t> Record, FOrvixLinkReceiver& Receiver, std::string& OutError);
		bool ApplyFrame(const FOrvixClusterFrame& Frame, FOrvixLinkReceiver& Receiver, std::string& OutError);

		// Secondary: a record as a text channel carries it (EncodeClusterFrameText). One that cannot
		// be read leaves the last poses and is logged once while it lasts.
		bool ApplyFrameText(std::string_view Text, FOrvixLinkReceiver& Receiver);

		// The whole pre-tick step over a channel, by the node's role. A record that cannot be read,
		// or none in time, leaves the last poses and is logged once until records come again.
		void SyncBeforeTick(IOrvixClusterChannel& Channel, FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings);

		// The sequence of the last record taken (primary) or applied (secondary); 0 before any.
		uint64_t GetSequence() const { return Sequence; }

	private:
		void ApplyReadFrame(const FOrvixClusterFrame& Frame, FOrvixLinkReceiver& Receiver);
		void ReportProblem(const std::string& Problem);

		FOrvixClusterNode Node;
		uint64_t Sequence = 0;
		std::string LoggedProblem;
	};
}
