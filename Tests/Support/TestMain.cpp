/*
 * Parses Google Test's flags from the arguments, then runs every registered test.
 */
#include <gtest/gtest.h>

int main(int ArgC, char** ArgV)
{
	testing::InitGoogleTest(&ArgC, ArgV);
	return RUN_ALL_TESTS();
}
