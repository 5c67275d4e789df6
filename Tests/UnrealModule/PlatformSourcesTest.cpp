#include "ReflectedHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Unreal compiles every source under the module folder, while CMake picks the core's Posix/ or
// Windows/ sources per system. Each platform source must keep its body only for its own system,
// as OrvixLink.Build.cs tells it, or the Unreal build gets both systems' definitions.

namespace
{
	const std::filesystem::path ModuleDir = ORVIX_MODULE_DIR;
}

TEST(FPlatformSourcesTest, EachPlatformSourceIsKeptOnlyForItsSystemInUnreal)
{
	int Checked = 0;
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(ModuleDir / "Core"))
	{
		if (Entry.path().extension() != ".cpp")
		{
			continue;
		}
		const std::string Folder = Entry.path().parent_path().filename().string();
		const char* Guard = nullptr;
		if (Folder == "Windows")
		{
			Guard = "#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES\n";
		}
		else if (Folder == "Posix")
		{
			Guard = "#if !defined(ORVIX_WINDOWS_SOURCES) || !ORVIX_WINDOWS_SOURCES\n";
		}
		else
		{
			continue;
		}
		SCOPED_TRACE(Entry.path().string());
		const std::string Text = ReadTextFile(Entry.path().string());
		const auto At = Text.find(Guard);
		ASSERT_NE(At, std::string::npos);
		// Before anything else is included, and closed at the very end.
		EXPECT_EQ(Text.find("#include"), Text.find("#include", At));
		EXPECT_TRUE(Text.ends_with("#endif\n"));
		++Checked;
	}
	EXPECT_GT(Checked, 0);
}

TEST(FPlatformSourcesTest, BuildRulesTellThePlatformSourcesTheirSystem)
{
	const std::string Rules = ReadTextFile((ModuleDir / "OrvixLink.Build.cs").string());
	EXPECT_NE(Rules.find("PrivateDefinitions.Add(\"ORVIX_WINDOWS_SOURCES=\" + (bWindows ? \"1\" : \"0\"));"), std::string::npos);
	EXPECT_NE(Rules.find("bool bWindows = Target.Platform == UnrealTargetPlatform.Win64;"), std::string::npos);
}
