/*
 * Checks that CopySettingsPage carries every setting from an engine-style settings page into
 * FOrvixLinkSettings. The fake page sets each member to a value that differs from its schema
 * default. A setting the copy skipped would therefore still equal its default and fail the loop
 * over GetSettingsSchema. Text members are wrapped in FPageText and reach the result only through
 * the converter lambda passed to the copy.
 */
#include "Core/Settings/SettingsPageCopy.h"
#include "Core/Settings/SettingsSchema.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvix
{
	namespace
	{
		// The engine page's strings are a type of their own; only ToCore reads them.
		struct FPageText
		{
			std::string Utf8;
		};

		// The settings page's members, each off its default.
		struct FFakeSettingsPage
		{
			// Each value must differ from the default that SettingsSchemaTest checks, such as Port
			// 40001 against 40000. A value equal to its default would fail the loop even when it
			// was copied correctly.
			int32_t Port = 40001;
			int32_t CameraId = 2;
			bool bAutoSpawnCamera = false;
			bool bHidePlayerPawn = false;
			bool bSendNdi = false;
			FPageText NdiName{"Studio B"};
			int32_t OutputWidth = 1280;
			int32_t OutputHeight = 720;
			bool bShowTalent = false;
			bool bTalentCastsShadow = false;
			float TalentBrightness = 1.5f;
			bool bFlipTalentHorizontal = true;
			bool bFlipTalentVertical = true;
			int32_t NdiFrameRate = 30;
			int32_t FreeDZoomMin = 1365;
			int32_t FreeDZoomMax = 4095;
			float FreeDFocalMin = 4.0f;
			float FreeDFocalMax = 80.0f;
			FPageText FreeDZoomUnits{"FocalLengthTimes100"};
			FPageText FreeDLensTable{"0:20, 100:40"};
			FPageText FreeDFocusUnits{"Linear"};
			int32_t FreeDFocusMin = 10;
			int32_t FreeDFocusMax = 20;
			float FreeDFocusNear = 30.0f;
			float FreeDFocusFar = 400.0f;
			float TrackingDelayMs = 80.0f;
			FPageText TrackingSources{"127.0.0.1"};
			bool bPublishLiveLink = false;
			FPageText NdiClusterNodes{"node_left"};
		};
	}

	TEST(SettingsPageCopyTest, EverySettingIsCopiedFromThePage)
	{
		// The lambda is the converter CopySettingsPage applies to each text member. Here it
		// returns the UTF-8 string unchanged.
		const FOrvixLinkSettings Copied = CopySettingsPage(FFakeSettingsPage(), [](const FPageText& Text) { return Text.Utf8; });
		for (const FOrvixSettingInfo& Info : GetSettingsSchema())
		{
			// The trace names the setting whose check fails.
			SCOPED_TRACE(std::string(Info.Name));
			EXPECT_NE(GetSettingValue(Copied, Info), GetSettingDefault(Info)) << "left at its default";
		}
		// These spot checks show that values are the page's own, not merely different from the
		// defaults.
		EXPECT_EQ(Copied.NdiName, "Studio B");
		EXPECT_EQ(Copied.NdiFrameRate, 30);
		EXPECT_EQ(Copied.TrackingDelayMs, 80.0f);
		EXPECT_EQ(Copied.TrackingSources, "127.0.0.1");
	}
}
