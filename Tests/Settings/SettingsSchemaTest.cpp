/*
 * Tests the settings schema in several parts. It checks the property list and its order, the
 * defaults FOrvixLinkSettings starts with, and each setting's category, limits and advanced flag.
 * It also checks the tooltip actually shown, the clamping of entered values and the rule
 * CheckSettingsEdit uses to refuse an edit. GetSettingsSchema and FindSetting supply the
 * FOrvixSettingInfo records that the other helpers take.
 */
#include "Core/Settings/SettingsSchema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvix
{
	TEST(FOrvixSettingsSchemaTest, EveryPropertyInDeclarationOrderWithItsDefault)
	{
		// The schema must list the properties in exactly this order. A new setting has to be added
		// here at the same position.
		const std::vector<std::string> Names = {"Port", "CameraId", "bAutoSpawnCamera", "bHidePlayerPawn", "bSendNdi", "NdiName",
			"OutputWidth", "OutputHeight", "bShowTalent", "bTalentCastsShadow", "TalentBrightness", "bFlipTalentHorizontal",
			"bFlipTalentVertical", "NdiFrameRate", "FreeDZoomMin", "FreeDZoomMax", "FreeDFocalMin", "FreeDFocalMax", "FreeDZoomUnits",
			"FreeDLensTable", "FreeDFocusUnits", "FreeDFocusMin", "FreeDFocusMax", "FreeDFocusNear", "FreeDFocusFar", "TrackingDelayMs",
			"TrackingSources", "bPublishLiveLink", "NdiClusterNodes"};
		// ASSERT stops the test on a size mismatch, so indexing the schema below cannot run past
		// its end.
		ASSERT_EQ(GetSettingsSchema().size(), Names.size());
		for (size_t Index = 0; Index < Names.size(); ++Index)
		{
			EXPECT_EQ(GetSettingsSchema()[Index].Name, Names[Index]);
		}

		// A default-constructed FOrvixLinkSettings holds these values, and the page-copy test's
		// fake page avoids every one of them.
		const FOrvixLinkSettings Defaults;
		EXPECT_EQ(Defaults.Port, 40000);
		EXPECT_EQ(Defaults.CameraId, 0);
		EXPECT_TRUE(Defaults.bAutoSpawnCamera);
		EXPECT_TRUE(Defaults.bHidePlayerPawn);
		EXPECT_TRUE(Defaults.bSendNdi);
		EXPECT_EQ(Defaults.NdiName, "Orvix Unreal");
		EXPECT_EQ(Defaults.OutputWidth, 1920);
		EXPECT_EQ(Defaults.OutputHeight, 1080);
		EXPECT_TRUE(Defaults.bShowTalent);
		EXPECT_TRUE(Defaults.bTalentCastsShadow);
		EXPECT_EQ(Defaults.TalentBrightness, 1.0f);
		EXPECT_FALSE(Defaults.bFlipTalentHorizontal);
		EXPECT_FALSE(Defaults.bFlipTalentVertical);
		EXPECT_EQ(Defaults.NdiFrameRate, 50);
		EXPECT_EQ(Defaults.FreeDZoomMin, 0);
		EXPECT_EQ(Defaults.FreeDZoomMax, 65535);
		EXPECT_EQ(Defaults.FreeDFocalMin, 18.0f);
		EXPECT_EQ(Defaults.FreeDFocalMax, 120.0f);
		EXPECT_EQ(Defaults.FreeDZoomUnits, "Linear");
		EXPECT_EQ(Defaults.FreeDLensTable, "");
		EXPECT_EQ(Defaults.FreeDFocusUnits, "None");
		EXPECT_EQ(Defaults.TrackingDelayMs, 0.0f);
		EXPECT_EQ(Defaults.TrackingSources, "");
		EXPECT_TRUE(Defaults.bPublishLiveLink);
		EXPECT_EQ(Defaults.NdiClusterNodes, "");
	}

	TEST(FOrvixSettingsSchemaTest, GroupsLimitsAndAdvancedFlags)
	{
		// This is a sample of settings. For rows with bHasLimits false, Min and Max are
		// placeholders and are never compared.
		const struct
		{
			const char* Name;
			const char* Category;
			bool bHasLimits;
			double Min;
			double Max;
			bool bAdvanced;
		} Cases[] = {
			{"Port", "Camera", true, 1, 65535, false},
			{"CameraId", "Camera", true, 0, 255, false},
			{"bHidePlayerPawn", "Camera", false, 0, 0, false},
			{"OutputWidth", "Picture", true, 0, 7680, false},
			{"OutputHeight", "Picture", true, 0, 4320, false},
			{"TalentBrightness", "Talent", true, 0.05f, 20, false},
			{"bFlipTalentHorizontal", "Talent", false, 0, 0, true},
			{"bFlipTalentVertical", "Talent", false, 0, 0, true},
			{"NdiFrameRate", "Picture", true, 10, 120, false},
			{"FreeDZoomMax", "Camera", true, 0, 16777215, true},
			{"FreeDFocalMin", "Camera", false, 0, 0, true},
			{"FreeDLensTable", "Camera", false, 0, 0, true},
			{"TrackingDelayMs", "Camera", true, 0, 500, false},
			{"TrackingSources", "Camera", false, 0, 0, false},
			{"bPublishLiveLink", "Camera", false, 0, 0, false},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FOrvixSettingInfo* Info = FindSetting(Case.Name);
			ASSERT_NE(Info, nullptr);
			EXPECT_EQ(Info->Category, Case.Category);
			EXPECT_EQ(Info->bHasLimits, Case.bHasLimits);
			if (Case.bHasLimits)
			{
				// Min is compared as a double. TalentBrightness's row holds 0.05f widened to
				// double, which is not exactly 0.05, so the schema's Min must hold the float value
				// too.
				EXPECT_EQ(Info->Min, Case.Min);
				EXPECT_EQ(Info->Max, Case.Max);
			}
			EXPECT_EQ(Info->bAdvanced, Case.bAdvanced);
		}
		// These are the category and section under which the settings page is listed.
		EXPECT_EQ(SettingsPageCategory, "Plugins");
		EXPECT_EQ(SettingsPageSection, "Orvix Link");
	}

	TEST(FOrvixSettingsSchemaTest, VerticalFlipSharesTheHorizontalTooltip)
	{
		// The vertical flip has no tooltip of its own. GetShownTooltip falls back to the text
		// shared with the horizontal flip.
		const FOrvixSettingInfo& Vertical = *FindSetting("bFlipTalentVertical");
		EXPECT_TRUE(Vertical.Tooltip.empty());
		EXPECT_EQ(GetShownTooltip(Vertical),
			"Mirror the talent's picture left to right, or turn it upside down (only if it arrives the wrong way round).");
		// A setting with its own tooltip is shown exactly that text.
		EXPECT_EQ(GetShownTooltip(*FindSetting("Port")),
			"UDP port Orvix sends its program camera to (Virtual Production > Unreal Engine > Port).");
	}

	TEST(FOrvixSettingsSchemaTest, PageClampsEnteredValuesIntoTheLimits)
	{
		// Entered values outside the limits move to the nearest bound: Port 0 becomes 1, Port
		// 70000 becomes 65535, CameraId -1 becomes 0 and TalentBrightness 0.01 becomes 0.05.
		// Values inside the limits, booleans and text pass through unchanged.
		const struct
		{
			const char* Name;
			FOrvixSettingValue Entered;
			FOrvixSettingValue Stored;
		} Cases[] = {
			{"Port", int32_t(0), int32_t(1)},
			{"Port", int32_t(70000), int32_t(65535)},
			{"CameraId", int32_t(-1), int32_t(0)},
			{"TalentBrightness", 0.01f, 0.05f},
			{"TalentBrightness", 0.5f, 0.5f},
			{"NdiFrameRate", int32_t(240), int32_t(120)},
			{"bSendNdi", false, false},
			{"NdiName", std::string(""), std::string("")},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(ClampSettingValue(*FindSetting(Case.Name), Case.Entered), Case.Stored);
		}
	}

	// An edit is refused only when After holds a fault that Before did not. A fault already
	// present stays allowed, repairs are allowed, and a fault that changes its message counts as
	// new. The refusal text names the new fault.
	TEST(FOrvixSettingsSchemaTest, AnEditIsRefusedOnlyWhenItBreaksARuleAnew)
	{
		FOrvixLinkSettings Good;
		FOrvixLinkSettings EmptyZoomRange;
		EmptyZoomRange.FreeDZoomMax = 0;
		// This copy keeps the old empty-zoom fault, so changing only Port must be stored.
		FOrvixLinkSettings EmptyZoomRangeAndAnotherPort = EmptyZoomRange;
		EmptyZoomRangeAndAnotherPort.Port = 40001;
		FOrvixLinkSettings BadSenders = EmptyZoomRange;
		// This repairs the zoom range but adds a TrackingSources fault, because a prefix of 40
		// exceeds the 32 bits of an IPv4 address.
		BadSenders.FreeDZoomMax = 65535;
		BadSenders.TrackingSources = "10.0.0.0/40";
		FOrvixLinkSettings BadUnitsAndTable;
		BadUnitsAndTable.FreeDZoomUnits = "Furlongs";
		BadUnitsAndTable.FreeDLensTable = "garbage";
		// Only the lens-table fault remains here, so going from two faults to one is accepted.
		FOrvixLinkSettings BadTable = BadUnitsAndTable;
		BadTable.FreeDZoomUnits = "Linear";
		FOrvixLinkSettings BadUnitsTableAndSenders = BadUnitsAndTable;
		BadUnitsTableAndSenders.TrackingSources = "garbage";
		FOrvixLinkSettings AnotherBadTable = BadUnitsAndTable;
		// The table is still bad, but its message changes to a zero focal length on entry '1:0',
		// so it is refused as a new fault.
		AnotherBadTable.FreeDLensTable = "1:0, 2:3";
		FOrvixLinkSettings LineBreakInName;
		// A control character in any text is refused, whatever follows it.
		LineBreakInName.NdiName = "a\nTrackingSources=garbage";
		const struct
		{
			const char* Name;
			const FOrvixLinkSettings& Before;
			const FOrvixLinkSettings& After;
			const char* Refusal; // empty: stored
		} Cases[] = {
			{"GoodStaysGood", Good, Good, ""},
			{"BreaksTheZoomRange", Good, EmptyZoomRange, "FreeDZoomMin and FreeDZoomMax are both 0: the zoom range must not be empty"},
			{"OtherEditBesideAnOldFault", EmptyZoomRange, EmptyZoomRangeAndAnotherPort, ""},
			{"RepairsTheFault", EmptyZoomRange, Good, ""},
			{"TradesOneFaultForAnother", EmptyZoomRange, BadSenders,
				"TrackingSources: '10.0.0.0/40' is not an IPv4 address or address/prefix"},
			{"RepairsOneOfTwoFaults", BadUnitsAndTable, BadTable, ""},
			{"AddsAFaultBesideAnOldOne", BadUnitsAndTable, BadUnitsTableAndSenders,
				"TrackingSources: 'garbage' is not an IPv4 address or address/prefix"},
			{"ChangesAnOldFaultIntoAnother", BadUnitsAndTable, AnotherBadTable,
				"FreeDLensTable: '1:0': the focal length must be above 0 mm"},
			{"LineBreakInAText", Good, LineBreakInName, "NdiName: a line break, tab or other control character cannot be stored"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			std::string Refusal;
			// The call returns true exactly when the expected refusal is empty. Refusal starts
			// empty and is filled only on a refusal.
			EXPECT_EQ(CheckSettingsEdit(Case.Before, Case.After, Refusal), std::string(Case.Refusal).empty());
			EXPECT_EQ(Refusal, Case.Refusal);
		}
	}
}
