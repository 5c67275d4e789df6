/*
 * FOrvixStatusCopy remembers the shown line: Changed returns true only when a line differs from
 * it, the empty line included, and GetShown gives the line after each call.
 */
#include "Core/Platform/StatusCopy.h"

#include <gtest/gtest.h>

namespace Orvix
{
	TEST(FOrvixStatusCopyTest, CopiesOnlyWhenTheLineChanged)
	{
		FOrvixStatusCopy Copy("Waiting for Orvix");
		const struct
		{
			const char* Line;
			bool bCopy;
		} Steps[] = {
			{"Waiting for Orvix", false},
			{"Listening on UDP 40000", true},
			{"Listening on UDP 40000", false},
			{"", true},
			{"", false},
			{"Waiting for Orvix", true},
		};
		for (const auto& Step : Steps)
		{
			SCOPED_TRACE(Step.Line);
			EXPECT_EQ(Copy.Changed(Step.Line), Step.bCopy);
			EXPECT_EQ(Copy.GetShown(), Step.Line);
		}
	}
}
