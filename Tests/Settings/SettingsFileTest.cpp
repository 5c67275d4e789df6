/*
 * Tests the host settings file: parsing the engine's ini forms within the link section, defaults
 * when the file or section is missing, and the engine rereading the file on its next tick. Write
 * takes a path and a list of schema entries paired with values, and reports failure through an
 * error string. A successful write keeps the file's encoding, mark, line endings, mode, owner and
 * group, other sections, and links to a shared file. Folders, read-only files, broken UTF-16,
 * UTF-16 without a mark and links to nothing are refused and left byte for byte as they were.
 * Several writers at once lose none of each other's values.
 */
#include "Host/Settings/SettingsFile.h"

#include "Host/Engine/HostEngine.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Orvix
{
	namespace
	{
		// The header ends in a newline, so a key line can be appended straight after it.
		const char* const Section = "[/Script/OrvixLink.OrvixLinkSettings]\n";

		// Parses text without touching disk. Problems are copied out only when the caller asks for
		// them.
		FOrvixLinkSettings ParseText(const std::string& Text, std::vector<std::string>* OutProblems = nullptr)
		{
			std::vector<std::string> Problems;
			FOrvixLinkSettings Settings = Host::FHostSettingsFile::Parse(Text, Problems);
			if (OutProblems)
			{
				*OutProblems = Problems;
			}
			return Settings;
		}

		// A write list holding a single entry: the schema entry found by name, with its value.
		std::vector<std::pair<const FOrvixSettingInfo*, FOrvixSettingValue>> OneValue(const char* Name, FOrvixSettingValue Value)
		{
			return {{FindSetting(Name), std::move(Value)}};
		}

		// UTF-16 bytes of ASCII text, mark first.
		std::string Utf16(const std::string& Ascii, bool bBigEndian)
		{
			// Each ASCII byte is widened to two bytes with a zero high byte, after the mark for
			// the chosen byte order. Only ASCII input gives true UTF-16 this way.
			std::string Bytes = bBigEndian ? "\xFE\xFF" : "\xFF\xFE";
			for (const char Character : Ascii)
			{
				Bytes += bBigEndian ? std::string{'\0', Character} : std::string{Character, '\0'};
			}
			return Bytes;
		}
	}

	// With no file at all, Read gives the default Port. A Port set under another section also
	// changes nothing, so every schema setting is compared with its default.
	TEST(FHostSettingsFileTest, NoFileOrNoSectionGivesExactlyTheDefaults)
	{
		Testing::FTempDir Project;
		const FOrvixLinkSettings Defaults;
		EXPECT_EQ(Host::FHostSettingsFile(Project.Get()).Read().Port, Defaults.Port);

		Project.WriteFile("Config/DefaultGame.ini", "[/Script/EngineSettings.GeneralProjectSettings]\nPort=1234\n");
		const FOrvixLinkSettings Read = Host::FHostSettingsFile(Project.Get()).Read();
		for (const FOrvixSettingInfo& Info : GetSettingsSchema())
		{
			EXPECT_EQ(GetSettingValue(Read, Info), GetSettingValue(Defaults, Info)) << Info.Name;
		}
	}

	// Each line must read without a problem. Bools are read in either case, spaces around "=" are
	// allowed, and floats are accepted with the engine's six decimals. Strings may be quoted with
	// backslash escapes, unquoted or empty. Keys match in any case, and out-of-range integers are
	// kept as stored rather than clamped.
	TEST(FHostSettingsFileTest, ReadsTheEngineIniForms)
	{
		const struct
		{
			const char* Name;
			const char* Line;
			const char* Setting;
			FOrvixSettingValue Expected;
		} Cases[] = {
			{"BoolFalse", "bSendNdi=False", "bSendNdi", false},
			{"BoolLowerCase", "bShowTalent=false", "bShowTalent", false},
			{"BoolTrue", "bFlipTalentVertical=True", "bFlipTalentVertical", true},
			{"Int", "Port=40001", "Port", int32_t(40001)},
			{"IntWithSpacesAroundEquals", "CameraId = 7", "CameraId", int32_t(7)},
			{"FloatAsTheEngineWritesIt", "TalentBrightness=1.500000", "TalentBrightness", 1.5f},
			{"QuotedString", "NdiName=\"Studio A\"", "NdiName", std::string("Studio A")},
			{"QuotedStringWithEscapes", "NdiName=\"Say \\\"hi\\\"\"", "NdiName", std::string("Say \"hi\"")},
			{"UnquotedString", "NdiName=Studio B", "NdiName", std::string("Studio B")},
			{"EmptyString", "NdiName=", "NdiName", std::string("")},
			{"KeyCaseDoesNotMatter", "port=40002", "Port", int32_t(40002)},
			{"StoredBeyondThePageLimitsIsUsedAsStored", "Port=70000", "Port", int32_t(70000)},
			{"NegativeAsStored", "OutputWidth=-5", "OutputWidth", int32_t(-5)},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			std::vector<std::string> Problems;
			const FOrvixLinkSettings Settings = ParseText(std::string(Section) + Case.Line + "\n", &Problems);
			EXPECT_EQ(GetSettingValue(Settings, *FindSetting(Case.Setting)), Case.Expected);
			EXPECT_TRUE(Problems.empty());
		}
	}

	// CRLF lines are read. Port=5 is the last plain assignment in the link section and wins. The 1
	// in the earlier section and the 6 in the later [Other] section do not count.
	TEST(FHostSettingsFileTest, OnlyOurSectionCountsAndTheLastLineWins)
	{
		const FOrvixLinkSettings Settings = ParseText(std::string("; a comment\r\n[/Script/Other.Settings]\r\nPort=1\r\n") +
			"[/Script/OrvixLink.OrvixLinkSettings]\r\nPort=2\r\n;Port=3\r\n+Port=4\r\nPort=5\r\n[Other]\r\nPort=6\r\n");
		EXPECT_EQ(Settings.Port, 5);
	}

	// The unreadable value gives exactly one problem, quoting its text, and Port keeps 40000. The
	// parser still reads the following line, so CameraId becomes 3.
	TEST(FHostSettingsFileTest, UnreadableValueKeepsTheDefaultAndSaysSo)
	{
		std::vector<std::string> Problems;
		const FOrvixLinkSettings Settings = ParseText(std::string(Section) + "Port=forty\nCameraId=3\n", &Problems);
		EXPECT_EQ(Settings.Port, 40000);
		EXPECT_EQ(Settings.CameraId, 3);
		ASSERT_EQ(Problems.size(), 1u);
		EXPECT_NE(Problems[0].find("forty"), std::string::npos);
	}

	// The engine reads the file at construction and rereads it only on Tick. A changed file
	// therefore shows after the next Tick, and a deleted one falls back to CameraId 0 there.
	TEST(FHostSettingsFileTest, EngineReadsAChangedFileInTheNextFrame)
	{
		Testing::FTempDir Project;
		Project.WriteFile("Config/DefaultGame.ini", std::string(Section) + "CameraId=1\n");
		Host::FHostEngine Engine(Project.Get());
		EXPECT_EQ(Engine.GetHub().GetContext().Settings.Read().CameraId, 1);

		Project.WriteFile("Config/DefaultGame.ini", std::string(Section) + "CameraId=12\nbHidePlayerPawn=False\n");
		EXPECT_EQ(Engine.GetHub().GetContext().Settings.Read().CameraId, 1) << "an edit reaches the next frame";
		Engine.Tick(0.016f);
		EXPECT_EQ(Engine.GetHub().GetContext().Settings.Read().CameraId, 12);
		EXPECT_FALSE(Engine.GetHub().GetContext().Settings.Read().bHidePlayerPawn);

		std::filesystem::remove(Project.Get() / "Config/DefaultGame.ini");
		Engine.Tick(0.016f);
		EXPECT_EQ(Engine.GetHub().GetContext().Settings.Read().CameraId, 0);
	}

	// For each encoding, Read sees Port 40001 with no problems. Writing CameraId 9 adds one CRLF
	// line at the end of the link section in the same encoding and mark, and leaves [Other]
	// untouched.
	TEST(FHostSettingsFileTest, ReadsAndWritesBackEachEncodingTheEngineReads)
	{
		const std::string Before = "[Other]\r\nKey=1\r\n[/Script/OrvixLink.OrvixLinkSettings]\r\nPort=40001\r\n";
		const std::string After = "[Other]\r\nKey=1\r\n[/Script/OrvixLink.OrvixLinkSettings]\r\nPort=40001\r\nCameraId=9\r\n";
		const struct
		{
			const char* Name;
			std::string Bytes;
			std::string Expected;
		} Cases[] = {
			{"Utf8", Before, After},
			{"Utf8WithMark", "\xEF\xBB\xBF" + Before, "\xEF\xBB\xBF" + After},
			{"Utf16LittleEndian", Utf16(Before, false), Utf16(After, false)},
			{"Utf16BigEndian", Utf16(Before, true), Utf16(After, true)},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Testing::FTempDir Project;
			Project.WriteFile("Config/DefaultGame.ini", Case.Bytes);
			Host::FHostSettingsFile File(Project.Get());
			EXPECT_EQ(File.Read().Port, 40001);
			EXPECT_TRUE(File.GetProblems().empty());

			std::string Error;
			ASSERT_TRUE(Host::FHostSettingsFile::Write(File.GetPath(), OneValue("CameraId", int32_t(9)), Error)) << Error;
			EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), Case.Expected);
		}
	}

	// A UTF-8 mark directly before the first header does not hide that header. The write keeps the
	// mark and LF endings and replaces CameraId in place.
	TEST(FHostSettingsFileTest, AMarkBeforeTheFirstSectionDoesNotHideIt)
	{
		Testing::FTempDir Project;
		Project.WriteFile("Config/DefaultGame.ini", "\xEF\xBB\xBF[/Script/OrvixLink.OrvixLinkSettings]\nCameraId=3\n");
		EXPECT_EQ(Host::FHostSettingsFile(Project.Get()).Read().CameraId, 3);

		std::string Error;
		ASSERT_TRUE(
			Host::FHostSettingsFile::Write(Host::FHostSettingsFile::ConfigPath(Project.Get()), OneValue("CameraId", int32_t(4)), Error));
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), "\xEF\xBB\xBF[/Script/OrvixLink.OrvixLinkSettings]\nCameraId=4\n");
	}

	// A name holding a two-byte and a four-byte UTF-8 character is written into a little-endian
	// UTF-16 file as UTF-16 and reads back as the same UTF-8.
	TEST(FHostSettingsFileTest, NonAsciiValuesTravelThroughUtf16)
	{
		Testing::FTempDir Project;
		const std::string Section16 = Utf16("[/Script/OrvixLink.OrvixLinkSettings]\n", false);
		Project.WriteFile("Config/DefaultGame.ini", Section16);
		std::string Error;
		const std::string Name = "Cam\xC3\xA9ra \xF0\x9F\x8E\xA5"; // e-acute and a character beyond the 16-bit plane
		ASSERT_TRUE(Host::FHostSettingsFile::Write(Host::FHostSettingsFile::ConfigPath(Project.Get()), OneValue("NdiName", Name), Error));
		const std::string Written = Project.ReadFile("Config/DefaultGame.ini");
		// The length 18 is given because the bytes contain zeros, which would end a plain C string
		// early. That makes nine 16-bit units, and the last character takes two of them.
		EXPECT_NE(Written.find(std::string("C\0a\0m\0\xE9\0r\0a\0 \0\x3C\xD8\xA5\xDF", 18)), std::string::npos);
		EXPECT_EQ(Host::FHostSettingsFile(Project.Get()).Read().NdiName, Name);
	}

	// An odd trailing byte, or a lone surrogate, gives one problem naming it. Write refuses, names
	// the same fault in Error, and leaves the bytes unchanged.
	TEST(FHostSettingsFileTest, BrokenUtf16IsAProblemAndIsNotOverwritten)
	{
		const struct
		{
			const char* Name;
			std::string Bytes;
			const char* Why;
		} Cases[] = {
			{"HalfACharacter", Utf16("[A]\n", false) + "X", "half a character"},
			{"LoneSurrogate", Utf16("[A]\n", false) + std::string("\x00\xD8", 2), "lone surrogate"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Testing::FTempDir Project;
			Project.WriteFile("Config/DefaultGame.ini", Case.Bytes);
			Host::FHostSettingsFile File(Project.Get());
			ASSERT_EQ(File.GetProblems().size(), 1u);
			EXPECT_NE(File.GetProblems()[0].find(Case.Why), std::string::npos) << File.GetProblems()[0];

			std::string Error;
			EXPECT_FALSE(Host::FHostSettingsFile::Write(File.GetPath(), OneValue("Port", int32_t(1)), Error));
			EXPECT_NE(Error.find(Case.Why), std::string::npos) << Error;
			EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), Case.Bytes);
		}
	}

	// A folder at the config path gives one problem, and reading falls back to the defaults. Write
	// refuses, saying that nothing was changed.
	TEST(FHostSettingsFileTest, AFolderNamedLikeTheFileIsNamedAsAProblem)
	{
		Testing::FTempDir Project;
		std::filesystem::create_directories(Project.Get() / "Config/DefaultGame.ini");
		Host::FHostSettingsFile File(Project.Get());
		ASSERT_EQ(File.GetProblems().size(), 1u);
		EXPECT_EQ(File.GetProblems()[0], "is a folder, not a settings file; using the defaults");

		std::string Error;
		EXPECT_FALSE(Host::FHostSettingsFile::Write(File.GetPath(), OneValue("Port", int32_t(1)), Error));
		EXPECT_NE(Error.find("is a folder, not a settings file; nothing was changed"), std::string::npos) << Error;
	}

	// Write must keep an owner-only mode. The test is skipped when reading the mode back shows the
	// file system did not keep it.
	TEST(FHostSettingsFileTest, WriteKeepsTheFilesMode)
	{
		Testing::FTempDir Project;
		Project.WriteFile("Config/DefaultGame.ini", std::string(Section) + "Port=1\n");
		const std::filesystem::path Path = Host::FHostSettingsFile::ConfigPath(Project.Get());
		const auto Private = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
		std::filesystem::permissions(Path, Private, std::filesystem::perm_options::replace);
		if (std::filesystem::status(Path).permissions() != Private)
		{
			GTEST_SKIP() << "this file system keeps no owner-only mode";
		}
		std::string Error;
		ASSERT_TRUE(Host::FHostSettingsFile::Write(Path, OneValue("Port", int32_t(2)), Error)) << Error;
		EXPECT_EQ(std::filesystem::status(Path).permissions(), Private);
		EXPECT_EQ(Host::FHostSettingsFile(Project.Get()).Read().Port, 2);
	}

	// With every write bit removed, Write fails with the exact message, and the mode and the
	// content stay as they were. The owner's write bit is added back only after the mode has been
	// recorded.
	TEST(FHostSettingsFileTest, AReadOnlyFileIsRefusedAndLeftAlone)
	{
		Testing::FTempDir Project;
		const std::string Before = std::string(Section) + "Port=1\n";
		Project.WriteFile("Config/DefaultGame.ini", Before);
		const std::filesystem::path Path = Host::FHostSettingsFile::ConfigPath(Project.Get());
		const auto Writable =
			std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write;
		std::filesystem::permissions(Path, Writable, std::filesystem::perm_options::remove);

		std::string Error;
		const bool bWritten = Host::FHostSettingsFile::Write(Path, OneValue("Port", int32_t(2)), Error);
		const auto PermissionsAfter = std::filesystem::status(Path).permissions();
		std::filesystem::permissions(Path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
		EXPECT_FALSE(bWritten);
		EXPECT_EQ(Error, Path.string() + " is read-only; nothing was changed (make it writable first)");
		EXPECT_EQ(PermissionsAfter & std::filesystem::perms::owner_write, std::filesystem::perms::none);
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), Before);
	}

	// Config/DefaultGame.ini is a relative link that resolves to Shared/Studio.ini. Write changes
	// the target's content, the link stays a link, and no temporary file is left beside the
	// target.
	TEST(FHostSettingsFileTest, WriteGoesThroughALinkToTheSharedFile)
	{
		Testing::FTempDir Project;
		Project.WriteFile("Shared/Studio.ini", std::string(Section) + "Port=1\n");
		std::filesystem::create_directories(Project.Get() / "Config");
		const std::filesystem::path Link = Host::FHostSettingsFile::ConfigPath(Project.Get());
		std::error_code LinkError;
		std::filesystem::create_symlink("../Shared/Studio.ini", Link, LinkError);
		if (LinkError)
		{
			GTEST_SKIP() << "no symbolic links here: " << LinkError.message();
		}
		std::string Error;
		ASSERT_TRUE(Host::FHostSettingsFile::Write(Link, OneValue("Port", int32_t(2)), Error)) << Error;
		EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(Link)));
		EXPECT_EQ(Project.ReadFile("Shared/Studio.ini"), std::string(Section) + "Port=2\n");
		EXPECT_FALSE(std::filesystem::exists(Project.Get() / "Shared/Studio.ini.orvix-tmp"));
	}

	// Each value is written into an empty link section, in UTF-8 and in little-endian UTF-16, and
	// must read back equal with no problems. The values cover integer limits and float extremes
	// down to the smallest denormal. They also cover strings that look like quotes, escapes,
	// comments, headers or assignments, and non-ASCII text.
	TEST(FHostSettingsFileTest, EverySettingReadsBackExactlyAsSet)
	{
		const struct
		{
			const char* Setting;
			FOrvixSettingValue Value;
		} Cases[] = {
			{"Port", int32_t(1)},
			{"Port", int32_t(65535)},
			{"FreeDZoomMax", int32_t(16777215)},
			{"bSendNdi", false},
			{"bFlipTalentVertical", true},
			{"bPublishLiveLink", false},
			{"TalentBrightness", 0.05f},
			{"TalentBrightness", 19.999998f},
			{"FreeDFocalMax", FLT_MAX},
			{"FreeDFocalMin", FLT_TRUE_MIN},
			{"FreeDFocusNear", -0.1f},
			{"TrackingDelayMs", 0.1f},
			{"NdiName", std::string("")},
			{"NdiName", std::string("  spaced  ")},
			{"NdiName", std::string("\"quoted\"")},
			{"NdiName", std::string("back\\slash\\")},
			{"NdiName", std::string("; not a comment")},
			{"NdiName", std::string("[/Script/OrvixLink.OrvixLinkSettings]")},
			{"NdiName", std::string("Port=1")},
			{"NdiName", std::string("Cam\xC3\xA9ra \xF0\x9F\x8E\xA5")},
			{"TrackingSources", std::string("10.0.0.0/24, 192.168.1.20")},
			{"FreeDLensTable", std::string("0:18, 65535:120")},
		};
		for (const bool bUtf16 : {false, true})
		{
			for (const auto& Case : Cases)
			{
				SCOPED_TRACE(std::string(Case.Setting) + (bUtf16 ? " in UTF-16" : " in UTF-8") + " as " + FormatSettingValue(Case.Value));
				Testing::FTempDir Project;
				Project.WriteFile("Config/DefaultGame.ini", bUtf16 ? Utf16(Section, false) : std::string(Section));
				std::string Error;
				ASSERT_TRUE(Host::FHostSettingsFile::Write(
					Host::FHostSettingsFile::ConfigPath(Project.Get()), OneValue(Case.Setting, Case.Value), Error))
					<< Error;
				Host::FHostSettingsFile File(Project.Get());
				EXPECT_TRUE(File.GetProblems().empty());
				EXPECT_EQ(GetSettingValue(File.Read(), *FindSetting(Case.Setting)), Case.Value);
			}
		}
	}

	// Values that would read back as something else are refused, and the error names NdiName. A
	// line break or carriage return would start a new key line, here a TrackingSources line. Bytes
	// that are not UTF-8 cannot become UTF-16. In every case the file keeps its bytes.
	TEST(FHostSettingsFileTest, AValueThatWouldReadBackAsSomethingElseIsRefused)
	{
		const struct
		{
			const char* Name;
			std::string Before;
			std::string Value;
		} Cases[] = {
			{"LineBreak", Section, "a\nTrackingSources=garbage"},
			{"CarriageReturn", Section, "a\rTrackingSources=garbage"},
			{"NotUtf8InUtf16", Utf16(Section, false), "Cam\xE9ra"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Testing::FTempDir Project;
			Project.WriteFile("Config/DefaultGame.ini", Case.Before);
			std::string Error;
			EXPECT_FALSE(
				Host::FHostSettingsFile::Write(Host::FHostSettingsFile::ConfigPath(Project.Get()), OneValue("NdiName", Case.Value), Error));
			EXPECT_NE(Error.find(" was left alone: NdiName "), std::string::npos) << Error;
			EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), Case.Before);
		}
	}

	TEST(FHostSettingsFileTest, Utf16WithoutAMarkIsRefusedAndLeftAlone)
	{
		for (const bool bBigEndian : {false, true})
		{
			SCOPED_TRACE(bBigEndian ? "big-endian" : "little-endian");
			Testing::FTempDir Project;
			// substr(2) strips the mark, leaving bare UTF-16 in either byte order, which must be
			// reported as a problem and refused for writing.
			const std::string Bytes = Utf16(std::string(Section) + "Port=1\n", bBigEndian).substr(2);
			Project.WriteFile("Config/DefaultGame.ini", Bytes);
			Host::FHostSettingsFile File(Project.Get());
			ASSERT_EQ(File.GetProblems().size(), 1u);
			EXPECT_NE(File.GetProblems()[0].find("UTF-16 without a byte-order mark"), std::string::npos) << File.GetProblems()[0];

			std::string Error;
			EXPECT_FALSE(Host::FHostSettingsFile::Write(File.GetPath(), OneValue("Port", int32_t(2)), Error));
			EXPECT_NE(Error.find("UTF-16 without a byte-order mark"), std::string::npos) << Error;
			EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), Bytes);
		}
	}

	// A link already at the temporary name must not be followed. The linked file keeps its text,
	// and the config stays a regular file that now holds Port 2.
	TEST(FHostSettingsFileTest, AStaleLinkBesideTheFileIsNeverWrittenThrough)
	{
		Testing::FTempDir Project;
		Project.WriteFile("Config/DefaultGame.ini", std::string(Section) + "Port=1\n");
		Project.WriteFile("Elsewhere/Precious.txt", "precious\n");
		const std::filesystem::path Path = Host::FHostSettingsFile::ConfigPath(Project.Get());
		std::error_code LinkError;
		std::filesystem::create_symlink(Project.Get() / "Elsewhere/Precious.txt", Path.string() + ".orvix-tmp", LinkError);
		if (LinkError)
		{
			GTEST_SKIP() << "no symbolic links here: " << LinkError.message();
		}
		std::string Error;
		ASSERT_TRUE(Host::FHostSettingsFile::Write(Path, OneValue("Port", int32_t(2)), Error)) << Error;
		EXPECT_EQ(Project.ReadFile("Elsewhere/Precious.txt"), "precious\n");
		EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(Path)));
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), std::string(Section) + "Port=2\n");
		size_t Entries = 0;
		for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Path.parent_path()))
		{
			++Entries;
		}
		EXPECT_EQ(Entries, 2u) << "no temporary file is left behind";
	}

	// A link whose target does not exist is refused, with an error naming both the link and the
	// missing target. Write creates none of the target's folders and leaves the link in place.
	TEST(FHostSettingsFileTest, ALinkToNothingIsRefusedAndNothingIsMade)
	{
		Testing::FTempDir Project;
		std::filesystem::create_directories(Project.Get() / "Config");
		const std::filesystem::path Link = Host::FHostSettingsFile::ConfigPath(Project.Get());
		std::error_code LinkError;
		std::filesystem::create_symlink("../Share/Unmounted/Studio.ini", Link, LinkError);
		if (LinkError)
		{
			GTEST_SKIP() << "no symbolic links here: " << LinkError.message();
		}
		std::string Error;
		EXPECT_FALSE(Host::FHostSettingsFile::Write(Link, OneValue("Port", int32_t(2)), Error));
		EXPECT_NE(Error.find(Link.string() + " is a link to "), std::string::npos) << Error;
		EXPECT_NE(Error.find("Studio.ini, which does not exist"), std::string::npos) << Error;
		EXPECT_FALSE(std::filesystem::exists(Project.Get() / "Share"));
		EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(Link)));
	}

	// Six threads each write their own setting 20 times into a file that is not created
	// beforehand. Every write must succeed, and the file must end with each setting's last value,
	// 10 + 20 = 30.
	TEST(FHostSettingsFileTest, WritersAtOnceLoseNoValue)
	{
		Testing::FTempDir Project;
		const std::filesystem::path Path = Host::FHostSettingsFile::ConfigPath(Project.Get());
		const char* const Names[] = {"Port", "CameraId", "OutputWidth", "OutputHeight", "NdiFrameRate", "FreeDZoomMin"};
		constexpr int32_t Rounds = 20;
		std::vector<std::string> Failures(std::size(Names));
		{
			// The jthreads join when this block ends, so the read below sees every finished write.
			std::vector<std::jthread> Writers;
			for (size_t Writer = 0; Writer < std::size(Names); ++Writer)
			{
				Writers.emplace_back([&, Writer] {
					for (int32_t Round = 1; Round <= Rounds; ++Round)
					{
						std::string Error;
						if (!Host::FHostSettingsFile::Write(Path, OneValue(Names[Writer], int32_t(10 + Round)), Error))
						{
							Failures[Writer] = Error;
						}
					}
				});
			}
		}
		const FOrvixLinkSettings Read = Host::FHostSettingsFile(Project.Get()).Read();
		for (size_t Writer = 0; Writer < std::size(Names); ++Writer)
		{
			EXPECT_EQ(Failures[Writer], "") << Names[Writer];
			EXPECT_EQ(GetSettingValue(Read, *FindSetting(Names[Writer])), FOrvixSettingValue(int32_t(10 + Rounds))) << Names[Writer];
		}
	}

#ifndef _WIN32
	// Runs only as root, which can give the file to another user. Write must keep both the uid and
	// the gid.
	TEST(FHostSettingsFileTest, WriteKeepsTheFilesOwnerAndGroup)
	{
		if (geteuid() != 0)
		{
			GTEST_SKIP() << "only root can give a file to another user";
		}
		Testing::FTempDir Project;
		Project.WriteFile("Config/DefaultGame.ini", std::string(Section) + "Port=1\n");
		const std::filesystem::path Path = Host::FHostSettingsFile::ConfigPath(Project.Get());
		// Chown takes numeric ids, so no account with these ids has to exist.
		constexpr uid_t Somebody = 4321;
		constexpr gid_t TheirGroup = 4322;
		ASSERT_EQ(chown(Path.c_str(), Somebody, TheirGroup), 0);
		std::string Error;
		ASSERT_TRUE(Host::FHostSettingsFile::Write(Path, OneValue("Port", int32_t(2)), Error)) << Error;
		struct stat Status = {};
		ASSERT_EQ(stat(Path.c_str(), &Status), 0);
		EXPECT_EQ(Status.st_uid, Somebody);
		EXPECT_EQ(Status.st_gid, TheirGroup);
	}
#endif
}
