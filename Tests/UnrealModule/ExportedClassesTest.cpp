#include "ReflectedHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

// Other modules use the plugin's module object and the core classes it holds: on Windows they
// link only to what the module exports, and they see only its public include paths.

namespace
{
	const std::filesystem::path ModuleDir = ORVIX_MODULE_DIR;
}

TEST(FExportedClassesTest, ClassesOtherModulesUseAreExported)
{
	const struct
	{
		const char* Header;
		const char* Class;
	} Exported[] = {
		{"Public/OrvixLinkModule.h", "FOrvixLinkModule"},
		{"Core/Module/OrvixLinkHub.h", "FOrvixLinkHub"},
		{"Core/Tracking/OrvixLinkReceiver.h", "FOrvixLinkReceiver"},
		{"Core/Capture/OrvixNdiOutput.h", "FOrvixNdiOutput"},
		{"Core/Ndi/OrvixNdiInput.h", "FOrvixNdiInput"},
	};
	for (const auto& Entry : Exported)
	{
		SCOPED_TRACE(Entry.Header);
		const std::string Text = ReadTextFile((ModuleDir / Entry.Header).string());
		EXPECT_TRUE(std::regex_search(Text, std::regex(std::string(R"(class ORVIXLINK_API )") + Entry.Class + R"(\b)")));
		if (std::string(Entry.Header).starts_with("Core/"))
		{
			// The core defines the macro empty where Unreal's build does not.
			EXPECT_NE(Text.find("#include \"Core/Platform/OrvixApi.h\""), std::string::npos);
		}
	}
}

TEST(FExportedClassesTest, PublicHeadersIncludeNothingFromPrivate)
{
	const std::regex QuotedInclude(R"re(#\s*include\s*"([^"]+)")re");
	int Checked = 0;
	for (const auto& Entry : std::filesystem::directory_iterator(ModuleDir / "Public"))
	{
		const std::string Text = ReadTextFile(Entry.path().string());
		for (auto It = std::sregex_iterator(Text.begin(), Text.end(), QuotedInclude); It != std::sregex_iterator(); ++It)
		{
			const std::string Included = (*It)[1].str();
			SCOPED_TRACE(Entry.path().filename().string() + " includes " + Included);
			EXPECT_FALSE(std::filesystem::exists(ModuleDir / "Private" / Included));
			EXPECT_FALSE(Included.starts_with("Private/"));
			++Checked;
		}
	}
	EXPECT_GT(Checked, 0);
}
