/*
 * Runs the settings subcommand against a temporary project's Config/DefaultGame.ini. --set edits
 * the OrvixLink section in place, clamping numbers to their limits and quoting text. Listing
 * prints each schema setting as text, or as one JSON object per line. A bad assignment anywhere in
 * a run leaves the file byte for byte as it was. Non-UTF-8 bytes are kept in the file but shown
 * with replacement characters, and a settings path that is a folder is reported rather than used.
 */
#include "Core/Settings/SettingsSchema.h"
#include "Support/RunCommand.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

namespace Orvix
{
	using Testing::FCommandResult;
	using Testing::RunOrvixLink;

	TEST(SettingsCommandTest, SetClampsAndKeepsEveryOtherLine)
	{
		Testing::FTempDir Project;
		const std::string Before = "; project notes\r\n"
								   "[/Script/EngineSettings.GeneralProjectSettings]\r\n"
								   "ProjectName=Studio\r\n"
								   "\r\n"
								   "[/Script/OrvixLink.OrvixLinkSettings]\r\n"
								   "Port=40000\r\n"
								   "; keep me\r\n"
								   "bSendNdi=True\r\n"
								   "\r\n"
								   "[/Script/Engine.Other]\r\n"
								   "Port=1\r\n";
		Project.WriteFile("Config/DefaultGame.ini", Before);

		// Port 70000 is clamped to its maximum of 65535, and brightness 0.01 to its minimum of
		// 0.05. NdiName contains a space and is written in quotes.
		const FCommandResult Result = RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "Port=70000", "--set",
			"TalentBrightness=0.01", "--set", "NdiName=Studio A"});
		ASSERT_EQ(Result.Exit, 0) << Result.Err;
		// Other lines, comments and CRLF endings stay as they were. New keys go after the
		// section's last key and before its blank line, with CRLF endings. The Port in the other
		// section is untouched.
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"),
			"; project notes\r\n"
			"[/Script/EngineSettings.GeneralProjectSettings]\r\n"
			"ProjectName=Studio\r\n"
			"\r\n"
			"[/Script/OrvixLink.OrvixLinkSettings]\r\n"
			"Port=65535\r\n"
			"; keep me\r\n"
			"bSendNdi=True\r\n"
			"TalentBrightness=0.05\r\n"
			"NdiName=\"Studio A\"\r\n"
			"\r\n"
			"[/Script/Engine.Other]\r\n"
			"Port=1\r\n");
	}

	TEST(SettingsCommandTest, SetMakesTheFileAndSectionWhenMissing)
	{
		Testing::FTempDir Project;
		// Without a file, the section is created with LF endings, and the boolean is written as
		// True.
		ASSERT_EQ(RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "bFlipTalentVertical=true"}).Exit, 0);
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), "[/Script/OrvixLink.OrvixLinkSettings]\nbFlipTalentVertical=True\n");

		// This file ends without a newline, so one is added, then a blank line and the new
		// section.
		Project.WriteFile("Config/DefaultGame.ini", "[Other]\nKey=1");
		ASSERT_EQ(RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "CameraId=4"}).Exit, 0);
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), "[Other]\nKey=1\n\n[/Script/OrvixLink.OrvixLinkSettings]\nCameraId=4\n");
	}

	TEST(SettingsCommandTest, UnknownNamesAndBadValuesAreErrorsThatWriteNothing)
	{
		Testing::FTempDir Project;
		const std::string Before = "[/Script/OrvixLink.OrvixLinkSettings]\nPort=40001\n";
		Project.WriteFile("Config/DefaultGame.ini", Before);
		const struct
		{
			const char* Name;
			const char* Assignment;
			const char* Message;
		} Cases[] = {
			{"UnknownName", "Bogus=1", "unknown setting 'Bogus'"},
			{"NotANumber", "Port=forty", "Port: 'forty' is not a whole number"},
			{"NotABoolean", "bSendNdi=maybe", "bSendNdi: 'maybe' is not a boolean"},
			{"NoEquals", "Port", "'Port' is not Name=Value"},
			{"EmptyZoomRange", "FreeDZoomMax=0", "FreeDZoomMin and FreeDZoomMax are both 0: the zoom range must not be empty"},
			{"FocalLengthZero", "FreeDFocalMin=0", "FreeDFocalMin and FreeDFocalMax must be focal lengths above 0 mm"},
			{"UnknownZoomUnits", "FreeDZoomUnits=Millimetres", "FreeDZoomUnits: 'Millimetres' is not Linear"},
			{"MalformedLensTable", "FreeDLensTable=0:18 65535:120", "FreeDLensTable: '0:18 65535:120' is not raw:mm"},
			{"UnknownFocusUnits", "FreeDFocusUnits=Feet", "FreeDFocusUnits: 'Feet' is not None"},
			{"EmptyFocusRange", "FreeDFocusMin=65535", "the focus range must not be empty"},
			{"MalformedSenders", "TrackingSources=192.168.1.0/24; 10.0.0.1",
				"TrackingSources: '192.168.1.0/24; 10.0.0.1' is not an IPv4 address or address/prefix"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// CameraId=2 is valid in every case, so an unchanged file shows that the whole run was
			// refused, not just the bad assignment. Exit 2 marks a usage error.
			const FCommandResult Result =
				RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "CameraId=2", "--set", Case.Assignment});
			EXPECT_EQ(Result.Exit, 2);
			EXPECT_NE(Result.Err.find(Case.Message), std::string::npos) << Result.Err;
			EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), Before);
		}
	}

	TEST(SettingsCommandTest, TrackingSettingsThatFitTogetherAreWritten)
	{
		Testing::FTempDir Project;
		const FCommandResult Result =
			RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "FreeDZoomMin=1365", "--set", "FreeDZoomMax=4095",
				"--set", "FreeDLensTable=1365:4.5, 4095:80", "--set", "TrackingSources=10.0.0.0/24", "--set", "TrackingDelayMs=80"});
		ASSERT_EQ(Result.Exit, 0) << Result.Err;
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"),
			"[/Script/OrvixLink.OrvixLinkSettings]\nFreeDZoomMin=1365\nFreeDZoomMax=4095\nFreeDLensTable=\"1365:4.5, 4095:80\"\n"
			"TrackingSources=\"10.0.0.0/24\"\nTrackingDelayMs=80\n");
	}

	TEST(SettingsCommandTest, JsonListsEverySettingWithValueDefaultAndLimits)
	{
		Testing::FTempDir Project;
		Project.WriteFile("Config/DefaultGame.ini", "[/Script/OrvixLink.OrvixLinkSettings]\nTalentBrightness=2.5\n");
		const FCommandResult Result = RunOrvixLink({"settings", "--project", Project.Get().string(), "--json"});
		ASSERT_EQ(Result.Exit, 0) << Result.Err;
		std::istringstream Lines(Result.Out);
		std::vector<nlohmann::json> Objects;
		for (std::string Line; std::getline(Lines, Line);)
		{
			Objects.push_back(nlohmann::json::parse(Line));
		}
		// There is one JSON line per schema entry, in schema order, so fixed indices pick
		// settings. Entry 10 is TalentBrightness, with its file value 2.5, default 1 and limits
		// 0.05 to 20. Entry 2 has no minimum and gives null.
		ASSERT_EQ(Objects.size(), GetSettingsSchema().size());
		const nlohmann::json& Brightness = Objects[10];
		EXPECT_EQ(Brightness["name"], "TalentBrightness");
		EXPECT_EQ(Brightness["type"], "float");
		EXPECT_EQ(Brightness["value"], 2.5);
		EXPECT_EQ(Brightness["default"], 1.0);
		EXPECT_EQ(Brightness["min"], 0.05);
		EXPECT_EQ(Brightness["max"], 20.0);
		EXPECT_EQ(Brightness["category"], "Talent");
		EXPECT_EQ(Brightness["advanced"], false);
		EXPECT_EQ(Objects[0]["min"], 1);
		EXPECT_TRUE(Objects[2]["min"].is_null());
		EXPECT_EQ(Objects[12]["advanced"], true);
	}
}

namespace Orvix
{
	TEST(SettingsCommandTest, ALatin1NameIsShownWithAReplacementCharacter)
	{
		Testing::FTempDir Project;
		Project.WriteFile("Config/DefaultGame.ini", "[/Script/OrvixLink.OrvixLinkSettings]\nNdiName=Cam\xE9ra\n");
		const FCommandResult Json = RunOrvixLink({"settings", "--project", Project.Get().string(), "--json"});
		ASSERT_EQ(Json.Exit, 0) << Json.Err;
		std::istringstream Lines(Json.Out);
		std::string NdiName;
		for (std::string Line; std::getline(Lines, Line);)
		{
			const nlohmann::json Object = nlohmann::json::parse(Line);
			if (Object["name"] == "NdiName")
			{
				// Both JSON and text show the byte 0xE9 as U+FFFD, encoded as EF BF BD.
				NdiName = Object["value"];
			}
		}
		EXPECT_EQ(NdiName, "Cam\xEF\xBF\xBDra");

		const FCommandResult Text = RunOrvixLink({"settings", "--project", Project.Get().string()});
		ASSERT_EQ(Text.Exit, 0) << Text.Err;
		EXPECT_NE(Text.Out.find("NdiName = \"Cam\xEF\xBF\xBDra\""), std::string::npos) << Text.Out;

		// Set as given: the file keeps the bytes, the confirmation shows what it can print.
		const FCommandResult Set = RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "NdiName=Cam\xE9ra 2"});
		ASSERT_EQ(Set.Exit, 0) << Set.Err;
		EXPECT_EQ(Set.Out, "set NdiName = \"Cam\xEF\xBF\xBDra 2\"\n");
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), "[/Script/OrvixLink.OrvixLinkSettings]\nNdiName=\"Cam\xE9ra 2\"\n");
	}

	TEST(SettingsCommandTest, AFileThatCannotBeUsedIsSaidSo)
	{
		Testing::FTempDir Project;
		const std::filesystem::path Path = Project.Get() / "Config/DefaultGame.ini";
		// A folder at the settings path cannot be read as a file. Listing warns and falls back to
		// the defaults, while --set exits 1 and changes nothing.
		std::filesystem::create_directories(Path);
		const FCommandResult List = RunOrvixLink({"settings", "--project", Project.Get().string()});
		EXPECT_NE(List.Err.find(Path.string() + ": is a folder, not a settings file; using the defaults"), std::string::npos) << List.Err;

		const FCommandResult Set = RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "Port=1"});
		EXPECT_EQ(Set.Exit, 1);
		EXPECT_NE(Set.Err.find(Path.string() + " is a folder, not a settings file; nothing was changed"), std::string::npos) << Set.Err;
	}

	TEST(SettingsCommandTest, ATextWithALineBreakIsRefusedAndWritesNothing)
	{
		Testing::FTempDir Project;
		const std::string Before = "[/Script/OrvixLink.OrvixLinkSettings]\nPort=40001\n";
		Project.WriteFile("Config/DefaultGame.ini", Before);
		// A line feed or carriage return in a value would start a new line in the file, here a
		// second key. Each must be refused with exit 2, leaving the file as it was.
		for (const char* Value : {"NdiName=a\nTrackingSources=garbage", "NdiName=a\rb", "TrackingSources=10.0.0.1\n10.0.0.2"})
		{
			SCOPED_TRACE(Value);
			const FCommandResult Set = RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", Value});
			EXPECT_EQ(Set.Exit, 2);
			EXPECT_NE(Set.Err.find("a line break, tab or other control character cannot be stored"), std::string::npos) << Set.Err;
			EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), Before);
		}
	}
}
