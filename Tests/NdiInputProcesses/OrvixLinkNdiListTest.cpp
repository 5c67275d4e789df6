#include "Cli/Subcommand.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace Orvix
{
	// A name from the network need not be UTF-8 (the real runtime passes a peer's bytes on): the
	// listing shows U+FFFD for what cannot be printed instead of aborting.
	TEST(OrvixLinkNdiListTest, ANameThatIsNoUtf8IsListedWithReplacementCharacters)
	{
		Testing::FNdiStandInApi Api;
		std::string Folder;
		std::string Error;
		ASSERT_TRUE(Testing::StartStandIn(Api, Testing::NdiTestRuntimeDir(), Folder, Error)) << Error;
		const NDIlib_send_create_t Create{"Studio \xFF", nullptr, true, false};
		NDIlib_send_instance_t Sender = Api.SendCreate(&Create);
		ASSERT_NE(Sender, nullptr);

		for (const bool bJson : {true, false})
		{
			SCOPED_TRACE(bJson ? "json" : "text");
			std::vector<const char*> Args = {"ndi", "list", "--seconds", "0.5"};
			if (bJson)
			{
				Args.push_back("--json");
			}
			std::ostringstream Out;
			std::ostringstream Err;
			ASSERT_EQ(Cli::RunCommandLine(Args, Out, Err), 0) << Err.str();
			EXPECT_NE(Out.str().find("(Studio \xEF\xBF\xBD)"), std::string::npos) << Out.str();
			EXPECT_EQ(Out.str().find('\xFF'), std::string::npos);
			if (bJson)
			{
				std::istringstream Lines(Out.str());
				for (std::string Line; std::getline(Lines, Line);)
				{
					EXPECT_TRUE(nlohmann::json::accept(Line)) << Line;
				}
			}
		}
		Api.SendDestroy(Sender);
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}
}
