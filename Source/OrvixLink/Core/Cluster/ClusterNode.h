#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvix
{
	// This process's place in a render cluster (nDisplay): none outside one.
	struct FOrvixClusterNode
	{
		std::string NodeId; // empty: not in a cluster
		bool bPrimary = false;

		bool IsInCluster() const { return !NodeId.empty(); }
		// Only the primary listens for tracking; outside a cluster every process does.
		bool ListensForTracking() const { return !IsInCluster() || bPrimary; }
	};

	inline constexpr size_t MaxClusterNodeIdLength = 32;

	// A node id: 1 to 32 ASCII letters, digits, '_', '-' or '.'. It goes into a network name, so
	// nothing else is let through. False with the rule it breaks in OutError.
	bool IsValidClusterNodeId(std::string_view NodeId, std::string& OutError);

	// A valid node id from the engine's name for the node: other characters become '_', and it is
	// cut to 32 ("node" when nothing is left).
	std::string MakeClusterNodeId(std::string_view EngineNodeId);

	// The node's NDI source name, NdiName (or "Orvix Unreal" when empty) then " (NodeId)": the
	// name is shortened so the whole stays within the 60 UTF-16 units NDI keeps, and the node's id
	// is never the part cut. NodeId must be valid.
	std::string MakeClusterNdiSourceName(std::string_view NdiName, std::string_view NodeId);

	// The nodes that send the picture, from "node_left, node_right" (commas or spaces between).
	// Entries that are no valid node id are returned in OutBadEntries; they match no node.
	std::vector<std::string> ParseClusterNodeList(std::string_view Text, std::vector<std::string>& OutBadEntries);

	// Whether this process sends its picture: outside a cluster always; in one, when the list
	// is empty or names the node.
	bool IsPictureNode(const FOrvixClusterNode& Node, std::string_view NodeList);
}
