/*
 * Checks the rules around cluster node ids. It covers which ids are accepted, how engine node
 * names become valid ids, and how the NDI source name joins the configured name and the node id
 * within a length limit. It also covers which nodes send a picture according to the configured
 * list, and that only the primary, or a node outside any cluster, listens for tracking.
 */
#include "Core/Cluster/ClusterNode.h"

#include "Core/Capture/NdiSourceName.h"

#include <gtest/gtest.h>

namespace Orvix
{
	namespace
	{
		// For example, "\xF0\x9F\x8E\xA5" counts as 2 units, since each continuation byte adds
		// nothing.
		size_t Utf16Units(const std::string& Text)
		{
			size_t Units = 0;
			for (const unsigned char Byte : Text)
			{
				// Lead bytes: one unit, two for the four-byte forms.
				Units += (Byte & 0xC0) != 0x80 ? (Byte >= 0xF0 ? 2 : 1) : 0;
			}
			return Units;
		}
	}

	TEST(ClusterNodeTest, NodeIdsAreCheckedBeforeTheyNameAnything)
	{
		// Ids of up to 32 characters are accepted and 33 are refused. Spaces, parentheses, a path
		// form and non-ASCII bytes are refused too. The error string is filled exactly when the id
		// is refused.
		const struct
		{
			const char* Id;
			bool bValid;
		} Cases[] = {
			{"node_left", true},
			{"Node-2.wall", true},
			{"abcdefghijklmnopqrstuvwxyz012345", true},
			{"", false},
			{"abcdefghijklmnopqrstuvwxyz0123456", false},
			{"node left", false},
			{"node)(x", false},
			{"../etc", false},
			{"n\xC3\xA9", false},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Id);
			std::string Error;
			EXPECT_EQ(IsValidClusterNodeId(Case.Id, Error), Case.bValid);
			EXPECT_EQ(Error.empty(), Case.bValid);
		}
	}

	TEST(ClusterNodeTest, EngineNodeNamesBecomeValidIds)
	{
		// Characters an id may not hold become underscores, so "left wall (1)" gives
		// "left_wall__1_". An empty name becomes "node", and a long name keeps its first 32
		// characters. Each result must then pass IsValidClusterNodeId.
		const struct
		{
			const char* Engine;
			const char* Id;
		} Cases[] = {
			{"Node_0", "Node_0"},
			{"left wall (1)", "left_wall__1_"},
			{"", "node"},
			{"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz012345"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Engine);
			const std::string Id = MakeClusterNodeId(Case.Engine);
			EXPECT_EQ(Id, Case.Id);
			std::string Error;
			EXPECT_TRUE(IsValidClusterNodeId(Id, Error)) << Error;
		}
	}

	TEST(ClusterNodeTest, SourceNameIsTheNdiNameWithTheNodeId)
	{
		EXPECT_EQ(MakeClusterNdiSourceName("Orvix Unreal", "node_left"), "Orvix Unreal (node_left)");
		// An empty NDI name falls back to "Orvix Unreal".
		EXPECT_EQ(MakeClusterNdiSourceName("", "node_right"), "Orvix Unreal (node_right)");
	}

	TEST(ClusterNodeTest, ALongNameIsCutBeforeTheNodeIdSoNamesStayApart)
	{
		const std::string Long(80, 'A');
		const std::string Left = MakeClusterNdiSourceName(Long, "node_left");
		const std::string Right = MakeClusterNdiSourceName(Long, "node_right");
		EXPECT_NE(Left, Right);
		// " (node_left)" is 12 characters, so the 80-character name is cut to 48 to keep the whole
		// name at 60. Cutting the name rather than the id keeps the two nodes' names different.
		EXPECT_EQ(Left, std::string(60 - 12, 'A') + " (node_left)");
		EXPECT_EQ(MakeNdiSourceName(Left), Left) << "the sender keeps the whole name";
		// A character of two UTF-16 units at the cut is left out whole.
		std::string Emoji;
		for (int Index = 0; Index < 30; ++Index)
		{
			Emoji += "\xF0\x9F\x8E\xA5";
		}
		// Each emoji is 2 units and the suffix " (n1)" takes 5, which leaves an odd 55. The cut
		// must therefore drop a whole emoji rather than split its surrogate pair.
		const std::string Cut = MakeClusterNdiSourceName(Emoji, "n1");
		EXPECT_LE(Utf16Units(Cut), 60u);
		EXPECT_EQ(Cut.substr(Cut.size() - 5), " (n1)");
		EXPECT_EQ(MakeNdiSourceName(Cut), Cut);
	}

	TEST(ClusterNodeTest, PictureNodesFollowTheList)
	{
		const FOrvixClusterNode Left{"node_left", true};
		// A node outside a cluster always sends, and an empty or blank list means every node.
		// Entries split on commas or spaces and compare case-sensitively. A list whose entries are
		// all invalid matches no node, unlike an empty one.
		const struct
		{
			const char* Name;
			FOrvixClusterNode Node;
			const char* List;
			bool bSends;
		} Cases[] = {
			{"OutsideAClusterAlways", FOrvixClusterNode(), "node_right", true},
			{"EmptyListEveryNode", Left, "", true},
			{"BlankListEveryNode", Left, " , ", true},
			{"Named", Left, "node_right, node_left", true},
			{"NamedWithSpacesOnly", Left, "node_right node_left", true},
			{"NotNamed", Left, "node_right", false},
			{"CaseMatters", Left, "Node_Left", false},
			{"OnlyBadEntriesSendNowhere", Left, "node left!", false},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(IsPictureNode(Case.Node, Case.List), Case.bSends);
		}
		std::vector<std::string> Bad;
		// Invalid entries are left out of the result and handed back through Bad.
		EXPECT_EQ(ParseClusterNodeList("a, b!,c", Bad), (std::vector<std::string>{"a", "c"}));
		EXPECT_EQ(Bad, std::vector<std::string>{"b!"});
	}

	TEST(ClusterNodeTest, OnlyThePrimaryListens)
	{
		// A default node is outside any cluster and listens for itself. In a cluster, only the
		// primary node listens.
		EXPECT_TRUE(FOrvixClusterNode().ListensForTracking());
		EXPECT_TRUE((FOrvixClusterNode{"node_a", true}).ListensForTracking());
		EXPECT_FALSE((FOrvixClusterNode{"node_b", false}).ListensForTracking());
	}
}
