#pragma once

#include "Support/NdiStandInApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Orvix::Testing
{
	// The full stand-in, loaded through the search, with an announcement folder of its own
	// that is removed afterwards.
	class FNdiStandInFixture : public testing::Test
	{
	protected:
		void SetUp() override
		{
			std::string Error;
			ASSERT_TRUE(StartStandIn(Api, ORVIX_TEST_NDI_STANDIN_DIR, Folder, Error)) << Error;
		}

		void TearDown() override
		{
			std::error_code Error;
			std::filesystem::remove_all(Folder, Error);
		}

		std::string Folder;
		FNdiStandInApi Api;
	};
}
