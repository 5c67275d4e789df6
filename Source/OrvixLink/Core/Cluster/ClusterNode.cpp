/*
 * Turns engine node names and settings text into node ids limited to ASCII letters, digits, '_',
 * '-' and '.', builds a node's NDI source name with its id kept whole, and decides whether this
 * process sends its picture. IsValidClusterNodeId is the one check that ParseClusterNodeList, and
 * through it IsPictureNode, rely on. MakeClusterNodeId instead forces any engine name into that
 * set rather than rejecting it.
 */
#include "Core/Cluster/ClusterNode.h"

#include "Core/Capture/NdiSourceName.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/Utf8Text.h"

#include <algorithm>

namespace Orvix
{
	namespace
	{
		bool IsNodeIdCharacter(char Char)
		{
			return (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || (Char >= '0' && Char <= '9') || Char == '_' ||
				Char == '-' || Char == '.';
		}

		// The longest start of valid UTF-8 Text within MaxUnits UTF-16 units.
		std::string_view CutToUtf16Units(std::string_view Text, size_t MaxUnits)
		{
			// Counts UTF-16 units: a code point at or above 0x10000 takes a surrogate pair, so two
			// units. Example: MaxUnits 3 and the text "ab" followed by a four-byte emoji gives a=1
			// and b=2, then the emoji would reach 4 > 3, so "ab" is returned.
			size_t Units = 0;
			size_t Index = 0;
			while (Index < Text.size())
			{
				size_t Next = Index;
				char32_t CodePoint = 0;
				NextUtf8CodePoint(Text, Next, CodePoint);
				const size_t CharacterUnits = CodePoint >= 0x10000 ? 2 : 1;
				if (Units + CharacterUnits > MaxUnits)
				{
					break;
				}
				Units += CharacterUnits;
				Index = Next;
			}
			return Text.substr(0, Index);
		}
	}

	bool IsValidClusterNodeId(std::string_view NodeId, std::string& OutError)
	{
		if (NodeId.empty() || NodeId.size() > MaxClusterNodeIdLength)
		{
			OutError = Printf("cluster node id must be 1 to %zu characters long", MaxClusterNodeIdLength);
			return false;
		}
		if (!std::all_of(NodeId.begin(), NodeId.end(), IsNodeIdCharacter))
		{
			OutError = "cluster node id may hold only letters, digits, '_', '-' and '.'";
			return false;
		}
		return true;
	}

	std::string MakeClusterNodeId(std::string_view EngineNodeId)
	{
		// Cutting first is enough because the replace is one byte for one byte, so the length
		// stays at most 32; a multi-byte UTF-8 character becomes one '_' per byte.
		std::string Id(EngineNodeId.substr(0, MaxClusterNodeIdLength));
		std::replace_if(
			Id.begin(), Id.end(), [](char Char) { return !IsNodeIdCharacter(Char); }, '_');
		return Id.empty() ? std::string("node") : Id;
	}

	std::string MakeClusterNdiSourceName(std::string_view NdiName, std::string_view NodeId)
	{
		const std::string Suffix = " (" + std::string(NodeId) + ")";
		const std::string Base = MakeNdiSourceName(NdiName);
		// The suffix is ASCII for a valid NodeId, so its byte size equals its UTF-16 units.
		// Example: id "left" gives " (left)", 7 units, so the name gets the limit less 7.
		const size_t Room = size_t(NdiSourceNameMaxUtf16Units) > Suffix.size() ? size_t(NdiSourceNameMaxUtf16Units) - Suffix.size() : 0;
		return std::string(CutToUtf16Units(Base, Room)) + Suffix;
	}

	std::vector<std::string> ParseClusterNodeList(std::string_view Text, std::vector<std::string>& OutBadEntries)
	{
		std::vector<std::string> Nodes;
		size_t Index = 0;
		while (Index < Text.size())
		{
			// find_first_of gives npos when no separator is left, and the min turns that into the
			// text's end. Index then skips the separator, so "a, b" yields "a", an empty entry
			// that is skipped, then "b".
			const size_t End = std::min(Text.find_first_of(", \t", Index), Text.size());
			const std::string_view Entry = Text.substr(Index, End - Index);
			Index = End + 1;
			if (Entry.empty())
			{
				continue;
			}
			std::string Error;
			if (IsValidClusterNodeId(Entry, Error))
			{
				Nodes.emplace_back(Entry);
			}
			else
			{
				// Bad entries are kept as valid UTF-8 so they can be reported as text.
				OutBadEntries.emplace_back(ToValidUtf8(Entry));
			}
		}
		return Nodes;
	}

	bool IsPictureNode(const FOrvixClusterNode& Node, std::string_view NodeList)
	{
		if (!Node.IsInCluster())
		{
			return true;
		}
		std::vector<std::string> BadEntries;
		const std::vector<std::string> Nodes = ParseClusterNodeList(NodeList, BadEntries);
		// Only a list with nothing in it means every node; a list of nothing but bad entries
		// matches no node, so it is not treated as empty.
		return (Nodes.empty() && BadEntries.empty()) || std::find(Nodes.begin(), Nodes.end(), Node.NodeId) != Nodes.end();
	}
}
