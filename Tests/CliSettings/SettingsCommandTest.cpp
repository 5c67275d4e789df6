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

		const FCommandResult Result = RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "Port=70000", "--set",
			"TalentBrightness=0.01", "--set", "NdiName=Studio A"});
		ASSERT_EQ(Result.Exit, 0) << Result.Err;
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), "; project notes\r\n"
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
		ASSERT_EQ(RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "bFlipTalentVertical=true"}).Exit, 0);
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"),
			"[/Script/OrvixLink.OrvixLinkSettings]\nbFlipTalentVertical=True\n");

		Project.WriteFile("Config/DefaultGame.ini", "[Other]\nKey=1");
		ASSERT_EQ(RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "CameraId=4"}).Exit, 0);
		EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"),
			"[Other]\nKey=1\n\n[/Script/OrvixLink.OrvixLinkSettings]\nCameraId=4\n");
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
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FCommandResult Result = RunOrvixLink({"settings", "--project", Project.Get().string(), "--set", "CameraId=2", "--set",
				Case.Assignment});
			EXPECT_NE(Result.Exit, 0);
			EXPECT_NE(Result.Err.find(Case.Message), std::string::npos) << Result.Err;
			EXPECT_EQ(Project.ReadFile("Config/DefaultGame.ini"), Before);
		}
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
		ASSERT_EQ(Objects.size(), 14u);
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
