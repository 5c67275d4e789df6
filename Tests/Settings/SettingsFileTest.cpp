#include "Host/Settings/SettingsFile.h"

#include "Host/Engine/HostEngine.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace Orvix
{
	namespace
	{
		const char* const Section = "[/Script/OrvixLink.OrvixLinkSettings]\n";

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
	}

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

	TEST(FHostSettingsFileTest, OnlyOurSectionCountsAndTheLastLineWins)
	{
		const FOrvixLinkSettings Settings = ParseText(std::string("; a comment\r\n[/Script/Other.Settings]\r\nPort=1\r\n") +
			"[/Script/OrvixLink.OrvixLinkSettings]\r\nPort=2\r\n;Port=3\r\n+Port=4\r\nPort=5\r\n[Other]\r\nPort=6\r\n");
		EXPECT_EQ(Settings.Port, 5);
	}

	TEST(FHostSettingsFileTest, UnreadableValueKeepsTheDefaultAndSaysSo)
	{
		std::vector<std::string> Problems;
		const FOrvixLinkSettings Settings = ParseText(std::string(Section) + "Port=forty\nCameraId=3\n", &Problems);
		EXPECT_EQ(Settings.Port, 40000);
		EXPECT_EQ(Settings.CameraId, 3);
		ASSERT_EQ(Problems.size(), 1u);
		EXPECT_NE(Problems[0].find("forty"), std::string::npos);
	}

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
}
