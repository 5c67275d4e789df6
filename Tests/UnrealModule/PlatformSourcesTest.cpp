#include "ReflectedHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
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

// With unity builds off, 5.1's build tool names each object file after its source file alone:
// two sources of one name anywhere in the module collide.
TEST(FPlatformSourcesTest, NoTwoCompiledSourcesOfTheModuleShareAFileName)
{
	std::map<std::string, std::string> Seen;
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(ModuleDir))
	{
		const std::string Extension = Entry.path().extension().string();
		if (Extension != ".cpp" && Extension != ".c" && Extension != ".cc")
		{
			continue;
		}
		const std::string Name = Entry.path().filename().string();
		const std::string Path = Entry.path().lexically_relative(ModuleDir).generic_string();
		const auto [Found, bNew] = Seen.emplace(Name, Path);
		EXPECT_TRUE(bNew) << Path << " and " << Found->second << " share a file name";
	}
	EXPECT_GT(Seen.size(), 10u);
}

// The engine's Win64 build treats C4668 as an error, which the SDK's own headers raise: the core
// includes them only through the header that silences it inside that build.
TEST(FPlatformSourcesTest, CoreIncludesWindowsHeadersOnlyThroughItsGuardedHeader)
{
	const std::regex SystemInclude(R"(#\s*include\s*<(windows|winsock2|ws2tcpip|winsock)\.h>)", std::regex::icase);
	const std::string GuardHeader = "WindowsSystemHeaders.h";
	int Guarded = 0;
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(ModuleDir / "Core"))
	{
		const std::string Extension = Entry.path().extension().string();
		if (Extension != ".cpp" && Extension != ".h")
		{
			continue;
		}
		const std::string Text = ReadTextFile(Entry.path().string());
		if (Entry.path().filename() == GuardHeader)
		{
			EXPECT_NE(Text.find("#pragma warning(disable : 4668)"), std::string::npos);
			continue;
		}
		EXPECT_FALSE(std::regex_search(Text, SystemInclude)) << Entry.path().string();
		if (Text.find("#include \"Core/Platform/Windows/" + GuardHeader + "\"") != std::string::npos)
		{
			++Guarded;
		}
	}
	EXPECT_GT(Guarded, 0);
}
