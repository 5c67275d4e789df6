#pragma once

#include "Core/Settings/OrvixLinkSettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvix
{
	enum class EOrvixSettingType
	{
		Int32,
		Bool,
		Float,
		String,
	};

	// One typed setting value.
	using FOrvixSettingValue = std::variant<int32_t, bool, float, std::string>;

	// One property of the settings page.
	struct FOrvixSettingInfo
	{
		std::string_view Name;
		EOrvixSettingType Type;
		std::variant<int32_t FOrvixLinkSettings::*, bool FOrvixLinkSettings::*, float FOrvixLinkSettings::*,
			std::string FOrvixLinkSettings::*>
			Field;
		std::variant<int32_t, bool, float, std::string_view> Default;
		std::string_view Category;
		bool bHasLimits;
		double Min; // the page's clamp, when bHasLimits
		double Max;
		bool bAdvanced;
		std::string_view Tooltip; // empty: the previous property's tooltip speaks for this one too
	};

	// The page "Orvix Link" under "Plugins", in the project's Game configuration.
	inline constexpr std::string_view SettingsPageCategory = "Plugins";
	inline constexpr std::string_view SettingsPageSection = "Orvix Link";
	inline constexpr std::string_view SettingsPageTooltip = "Project Settings > Plugins > Orvix Link";
	inline constexpr std::string_view SettingsConfigName = "Game";
	inline constexpr std::string_view SettingsConfigSection = "/Script/OrvixLink.OrvixLinkSettings";

	// Every property in declaration order.
	std::span<const FOrvixSettingInfo> GetSettingsSchema();
	const FOrvixSettingInfo* FindSetting(std::string_view Name);

	// The tooltip the page shows for Info (the flip flags share one).
	std::string_view GetShownTooltip(const FOrvixSettingInfo& Info);

	FOrvixSettingValue GetSettingValue(const FOrvixLinkSettings& Settings, const FOrvixSettingInfo& Info);
	FOrvixSettingValue GetSettingDefault(const FOrvixSettingInfo& Info);
	// Value must be of Info's type.
	void SetSettingValue(FOrvixLinkSettings& Settings, const FOrvixSettingInfo& Info, const FOrvixSettingValue& Value);

	// The value as the page clamps an entered one into its limits.
	FOrvixSettingValue ClampSettingValue(const FOrvixSettingInfo& Info, const FOrvixSettingValue& Value);

	// Reads Text in the configuration file's syntax (True/False, numbers, strings with or without
	// quotes); empty with OutError naming the value and the rule on failure.
	std::optional<FOrvixSettingValue> ParseSettingValue(const FOrvixSettingInfo& Info, std::string_view Text, std::string& OutError);

	// What the settings page refuses to store (a setting that depends on another, a list or table
	// that does not read, a control character in a text): one line per broken rule, each naming its setting.
	std::vector<std::string> ListSettingsProblems(const FOrvixLinkSettings& Settings);
	// The first of them: false with the setting and the rule in OutError.
	bool CheckSettings(const FOrvixLinkSettings& Settings, std::string& OutError);

	// Whether an edit from Before to After may be stored: refused for the first rule After breaks that
	// Before did not break the same way.
	bool CheckSettingsEdit(const FOrvixLinkSettings& Before, const FOrvixLinkSettings& After, std::string& OutRefusal);

	// The value as the engine writes it into the configuration file.
	std::string FormatSettingValue(const FOrvixSettingValue& Value);
}
