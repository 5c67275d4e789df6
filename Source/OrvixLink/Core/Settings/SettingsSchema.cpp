/*
 * Holds one table that describes each setting: its name, value type, record member, default,
 * limits and tooltip. On that table sit the generic operations: lookup by name, and reading,
 * writing and defaulting a record field through its member pointer. Clamping, parsing text from
 * the configuration file and formatting it back work on the same table, and ParseSettingValue
 * reads back what FormatSettingValue writes, strings included through quote-and-backslash
 * escaping. ListSettingsProblems adds a storable-text check to the tracking rules. CheckSettings
 * and CheckSettingsEdit judge a whole record, or an edit of one, by that list.
 */
#include "Core/Settings/SettingsSchema.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Settings/ConfigText.h"
#include "Core/Settings/TrackingSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Orvix
{
	namespace
	{
		using S = FOrvixLinkSettings;
		// Named booleans for the limits and basic/advanced columns, so each schema row reads as
		// words.
		constexpr bool NoLimits = false;
		constexpr bool Limits = true;
		constexpr bool Basic = false;
		constexpr bool Advanced = true;

		// One entry per record field, in the record's declaration order. Each entry holds the
		// name, type, member pointer, default, group, whether Min and Max apply, Min, Max, basic
		// or advanced, and tooltip. Min and Max are ignored where limits are off, since
		// ClampSettingValue returns first. An empty tooltip borrows the one before it, so entry
		// order matters. The length 29 is the row count, so a new row needs it raised.
		const std::array<FOrvixSettingInfo, 29> Schema = {{
			{"Port", EOrvixSettingType::Int32, &S::Port, int32_t(40000), "Camera", Limits, 1, 65535, Basic,
				"UDP port Orvix sends its program camera to (Virtual Production > Unreal Engine > Port)."},
			{"CameraId", EOrvixSettingType::Int32, &S::CameraId, int32_t(0), "Camera", Limits, 0, 255, Basic,
				"Which Orvix camera to follow (Unreal Engine > Camera ID). 0 follows any camera."},
			{"bAutoSpawnCamera", EOrvixSettingType::Bool, &S::bAutoSpawnCamera, true, "Camera", NoLimits, 0, 0, Basic,
				"When you press Play and the level has no Orvix Camera, one is added and used as the view."},
			{"bHidePlayerPawn", EOrvixSettingType::Bool, &S::bHidePlayerPawn, true, "Camera", NoLimits, 0, 0, Basic,
				"While playing, hide the player's own pawn (the default pawn is a sphere that would show in the picture) "
				"and the on-screen touch joysticks."},
			{"bSendNdi", EOrvixSettingType::Bool, &S::bSendNdi, true, "Picture", NoLimits, 0, 0, Basic,
				"Send the Play window's picture to the network as an NDI source (Orvix picks it as Background > Video "
				"input)."},
			{"NdiName", EOrvixSettingType::String, &S::NdiName, std::string_view("Orvix Unreal"), "Picture", NoLimits, 0, 0, Basic,
				"The NDI source name Orvix shows in its input list."},
			{"OutputWidth", EOrvixSettingType::Int32, &S::OutputWidth, int32_t(1920), "Picture", Limits, 0, 7680, Basic,
				"Picture width sent to Orvix, in pixels. The Play window is resized so the game picture is exactly this "
				"size. 0 = keep the window as it is."},
			{"OutputHeight", EOrvixSettingType::Int32, &S::OutputHeight, int32_t(1080), "Picture", Limits, 0, 4320, Basic,
				"Picture height sent to Orvix, in pixels. 0 = keep the window as it is."},
			{"bShowTalent", EOrvixSettingType::Bool, &S::bShowTalent, true, "Talent", NoLimits, 0, 0, Basic,
				"The keyed talent sent by Orvix stands in this level as a card: Unreal draws the shadows and reflections."},
			{"bTalentCastsShadow", EOrvixSettingType::Bool, &S::bTalentCastsShadow, true, "Talent", NoLimits, 0, 0, Basic,
				"The talent card casts a shadow."},
			{"TalentBrightness", EOrvixSettingType::Float, &S::TalentBrightness, 1.0f, "Talent", Limits, 0.05f, 20, Basic,
				"Brightness of the talent in Unreal's picture (1 = as sent). Raise or lower it to match the level's "
				"exposure."},
			{"bFlipTalentHorizontal", EOrvixSettingType::Bool, &S::bFlipTalentHorizontal, false, "Talent", NoLimits, 0, 0, Advanced,
				"Mirror the talent's picture left to right, or turn it upside down (only if it arrives the wrong way "
				"round)."},
			{"bFlipTalentVertical", EOrvixSettingType::Bool, &S::bFlipTalentVertical, false, "Talent", NoLimits, 0, 0, Advanced, ""},
			{"NdiFrameRate", EOrvixSettingType::Int32, &S::NdiFrameRate, int32_t(50), "Picture", Limits, 10, 120, Basic,
				"Frame rate written into the NDI stream."},
			{"FreeDZoomMin", EOrvixSettingType::Int32, &S::FreeDZoomMin, int32_t(0), "Camera", Limits, 0, 16777215, Advanced,
				"FreeD cameras only: the raw zoom value your lens sends fully wide (Linear zoom units)."},
			{"FreeDZoomMax", EOrvixSettingType::Int32, &S::FreeDZoomMax, int32_t(65535), "Camera", Limits, 0, 16777215, Advanced,
				"FreeD cameras only: the raw zoom value your lens sends fully zoomed in (Linear zoom units)."},
			{"FreeDFocalMin", EOrvixSettingType::Float, &S::FreeDFocalMin, 18.0f, "Camera", NoLimits, 0, 0, Advanced,
				"FreeD cameras only: the focal length (mm, on a 36 mm wide sensor) at the raw zoom minimum."},
			{"FreeDFocalMax", EOrvixSettingType::Float, &S::FreeDFocalMax, 120.0f, "Camera", NoLimits, 0, 0, Advanced,
				"FreeD cameras only: the focal length (mm, on a 36 mm wide sensor) at the raw zoom maximum."},
			{"FreeDZoomUnits", EOrvixSettingType::String, &S::FreeDZoomUnits, std::string_view("Linear"), "Camera", NoLimits, 0, 0,
				Advanced,
				"FreeD cameras only: what the zoom value counts. Linear (raw zoom range to focal range), "
				"FocalLengthTimes100 or FocalLengthTimes64 (the focal length in mm times 100 or 64)."},
			{"FreeDLensTable", EOrvixSettingType::String, &S::FreeDLensTable, std::string_view(""), "Camera", NoLimits, 0, 0, Advanced,
				"FreeD cameras only: \"raw:mm, raw:mm, ...\" for a zoom lens that is not linear. When set it replaces the "
				"zoom settings above."},
			{"FreeDFocusUnits", EOrvixSettingType::String, &S::FreeDFocusUnits, std::string_view("None"), "Camera", NoLimits, 0, 0,
				Advanced,
				"FreeD cameras only: what the focus value counts. None (focus is not read), MillimetresTimes10, or "
				"Linear (raw focus range to the near and far distances)."},
			{"FreeDFocusMin", EOrvixSettingType::Int32, &S::FreeDFocusMin, int32_t(0), "Camera", Limits, 0, 16777215, Advanced,
				"FreeD cameras only: the raw focus value at the near distance (Linear focus units)."},
			{"FreeDFocusMax", EOrvixSettingType::Int32, &S::FreeDFocusMax, int32_t(65535), "Camera", Limits, 0, 16777215, Advanced,
				"FreeD cameras only: the raw focus value at the far distance (Linear focus units)."},
			{"FreeDFocusNear", EOrvixSettingType::Float, &S::FreeDFocusNear, 50.0f, "Camera", NoLimits, 0, 0, Advanced,
				"FreeD cameras only: the focus distance (cm) at the raw focus minimum."},
			{"FreeDFocusFar", EOrvixSettingType::Float, &S::FreeDFocusFar, 10000.0f, "Camera", NoLimits, 0, 0, Advanced,
				"FreeD cameras only: the focus distance (cm) at the raw focus maximum."},
			{"TrackingDelayMs", EOrvixSettingType::Float, &S::TrackingDelayMs, 0.0f, "Camera", Limits, 0, 500, Basic,
				"Delay the tracking (ms) so the camera and the talent move with the video. 0 = use each pose at once."},
			{"TrackingSources", EOrvixSettingType::String, &S::TrackingSources, std::string_view(""), "Camera", NoLimits, 0, 0, Basic,
				"Only these senders may move the camera: IPv4 addresses or ranges, comma-separated (192.168.1.20, "
				"10.0.0.0/24). Empty = any sender."},
			{"bPublishLiveLink", EOrvixSettingType::Bool, &S::bPublishLiveLink, true, "Camera", NoLimits, 0, 0, Basic,
				"Publish the tracking as the Live Link source \"Orvix Link\" (cameras \"Orvix Camera N\", talents \"Orvix "
				"Talent N\"), once it is added in the Live Link panel."},
			{"NdiClusterNodes", EOrvixSettingType::String, &S::NdiClusterNodes, std::string_view(""), "Picture", NoLimits, 0, 0, Advanced,
				"nDisplay clusters only: the node ids that send their picture over NDI, comma-separated (node_left, "
				"node_right). Empty = every node. Each node's source is named NdiName (node id)."},
		}};

		// Strips one pair of surrounding double quotes and undoes backslash escapes, keeping the
		// character after each backslash as it is. Text without both quotes, or shorter than two
		// characters, comes back unchanged, backslashes and all. Example: "a\"b" gives a"b.
		// Returns null when a backslash has only the closing quote after it, as in "ab\", since
		// that quote would be escaped and the value never closed.
		std::optional<std::string> Unquote(std::string_view Text)
		{
			if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
			{
				return std::string(Text);
			}
			std::string Result;
			// The first and last characters are the quotes, so the loop leaves them out.
			for (size_t Index = 1; Index + 1 < Text.size(); ++Index)
			{
				char Char = Text[Index];
				if (Char == '\\')
				{
					if (Index + 2 >= Text.size())
					{
						return std::nullopt;
					}
					Char = Text[++Index];
				}
				Result.push_back(Char);
			}
			return Result;
		}
	}

	std::span<const FOrvixSettingInfo> GetSettingsSchema()
	{
		return Schema;
	}

	// Linear search ignoring case, so "port" finds Port; null for an unknown name. No two names
	// differ only in case, so the first match is the only one.
	const FOrvixSettingInfo* FindSetting(std::string_view Name)
	{
		for (const FOrvixSettingInfo& Info : Schema)
		{
			if (EqualsIgnoringCase(Info.Name, Name))
			{
				return &Info;
			}
		}
		return nullptr;
	}

	// Walks back to the nearest earlier entry with a tooltip, stopping at the first entry. So
	// bFlipTalentVertical shows the text of bFlipTalentHorizontal, which covers both.
	std::string_view GetShownTooltip(const FOrvixSettingInfo& Info)
	{
		const FOrvixSettingInfo* Current = &Info;
		while (Current->Tooltip.empty() && Current != Schema.data())
		{
			--Current;
		}
		return Current->Tooltip;
	}

	FOrvixSettingValue GetSettingValue(const FOrvixLinkSettings& Settings, const FOrvixSettingInfo& Info)
	{
		// Reads the field through the member pointer in Field and wraps it in the variant
		// alternative of its type.
		return std::visit([&Settings](auto Member) -> FOrvixSettingValue { return Settings.*Member; }, Info.Field);
	}

	FOrvixSettingValue GetSettingDefault(const FOrvixSettingInfo& Info)
	{
		return std::visit(
			[](auto Value) -> FOrvixSettingValue {
				// String defaults sit in the table as string_view and become owned strings here.
				if constexpr (std::is_same_v<decltype(Value), std::string_view>)
				{
					return std::string(Value);
				}
				else
				{
					return Value;
				}
			},
			Info.Default);
	}

	// A value whose alternative differs from the field's type is ignored, and the field keeps its
	// value; an int32 given for a bool field changes nothing.
	void SetSettingValue(FOrvixLinkSettings& Settings, const FOrvixSettingInfo& Info, const FOrvixSettingValue& Value)
	{
		std::visit(
			[&Settings, &Value](auto Member) {
				using FFieldType = std::remove_reference_t<decltype(Settings.*Member)>;
				const FFieldType* Typed = std::get_if<FFieldType>(&Value);
				if (Typed)
				{
					Settings.*Member = *Typed;
				}
			},
			Info.Field);
	}

	// Only int32 and float values of a limited setting are clamped; bools and strings pass
	// through. Example: Port 70000 becomes 65535, and TalentBrightness 0.01 becomes 0.05.
	FOrvixSettingValue ClampSettingValue(const FOrvixSettingInfo& Info, const FOrvixSettingValue& Value)
	{
		if (!Info.bHasLimits)
		{
			return Value;
		}
		if (const int32_t* Int = std::get_if<int32_t>(&Value))
		{
			return std::clamp(*Int, static_cast<int32_t>(Info.Min), static_cast<int32_t>(Info.Max));
		}
		if (const float* Float = std::get_if<float>(&Value))
		{
			return std::clamp(*Float, static_cast<float>(Info.Min), static_cast<float>(Info.Max));
		}
		return Value;
	}

	// On failure returns null and writes OutError with the setting name and the trimmed text.
	std::optional<FOrvixSettingValue> ParseSettingValue(const FOrvixSettingInfo& Info, std::string_view Text, std::string& OutError)
	{
		const std::string_view Trimmed = TrimBlanks(Text);
		// A null-terminated copy for Printf's %s, which a string_view cannot give.
		const std::string Quoted(Trimmed);
		switch (Info.Type)
		{
		case EOrvixSettingType::Bool:
			// Words match without case, so yes, ON and 1 all read as true.
			for (std::string_view Word : {"True", "Yes", "On", "1"})
			{
				if (EqualsIgnoringCase(Trimmed, Word))
				{
					return std::optional<FOrvixSettingValue>(std::in_place, true);
				}
			}
			for (std::string_view Word : {"False", "No", "Off", "0"})
			{
				if (EqualsIgnoringCase(Trimmed, Word))
				{
					return std::optional<FOrvixSettingValue>(std::in_place, false);
				}
			}
			OutError = Printf("%s: '%s' is not a boolean (True or False)", std::string(Info.Name).c_str(), Quoted.c_str());
			return std::nullopt;
		case EOrvixSettingType::Int32:
		{
			// from_chars takes a minus sign but not a plus, so one leading plus is dropped first.
			std::string_view Digits = Trimmed;
			if (!Digits.empty() && Digits.front() == '+')
			{
				Digits.remove_prefix(1);
			}
			// Read into 64 bits and then range-checked: 2147483648 is refused and -2147483648 is
			// kept.
			int64_t Number = 0;
			const auto [End, Code] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Number);
			// Empty text and trailing characters fail too: for 12abc, parsing stops at a, so the
			// End test fails.
			if (Digits.empty() || Code != std::errc() || End != Digits.data() + Digits.size() ||
				Number < std::numeric_limits<int32_t>::min() || Number > std::numeric_limits<int32_t>::max())
			{
				OutError = Printf("%s: '%s' is not a whole number (32-bit)", std::string(Info.Name).c_str(), Quoted.c_str());
				return std::nullopt;
			}
			return std::optional<FOrvixSettingValue>(std::in_place, static_cast<int32_t>(Number));
		}
		case EOrvixSettingType::Float:
		{
			std::string_view Digits = Trimmed;
			if (!Digits.empty() && Digits.front() == '+')
			{
				Digits.remove_prefix(1);
			}
			float Number = 0.0f;
			// from_chars accepts inf and nan, so isfinite turns them away. Out-of-range text such
			// as 1e50 fails through Code.
			const auto [End, Code] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Number);
			if (Digits.empty() || Code != std::errc() || End != Digits.data() + Digits.size() || !std::isfinite(Number))
			{
				OutError = Printf("%s: '%s' is not a number", std::string(Info.Name).c_str(), Quoted.c_str());
				return std::nullopt;
			}
			return std::optional<FOrvixSettingValue>(std::in_place, Number);
		}
		case EOrvixSettingType::String:
		{
			// Unquoted text is kept as written; only quoted text loses its quotes and escapes.
			std::optional<std::string> Unquoted = Unquote(Trimmed);
			if (!Unquoted)
			{
				OutError = Printf("%s: %s ends inside an escape", std::string(Info.Name).c_str(), Quoted.c_str());
				return std::nullopt;
			}
			return std::optional<FOrvixSettingValue>(std::in_place, std::move(*Unquoted));
		}
		}
		// Reached only for a Type outside the four cases.
		return std::nullopt;
	}

	// Checks each string setting for control characters, then appends the tracking rules'
	// problems. The text of each problem is what CheckSettingsEdit compares.
	std::vector<std::string> ListSettingsProblems(const FOrvixLinkSettings& Settings)
	{
		std::vector<std::string> Problems;
		for (const FOrvixSettingInfo& Info : Schema)
		{
			const FOrvixSettingValue Value = GetSettingValue(Settings, Info);
			// Null for non-string settings, which are skipped.
			const std::string* Text = std::get_if<std::string>(&Value);
			// The file holds one value per line: a line break would read back as other settings.
			if (Text && std::any_of(Text->begin(), Text->end(), [](char Char) { return std::iscntrl(static_cast<unsigned char>(Char)); }))
			{
				Problems.push_back(std::string(Info.Name) + ": a line break, tab or other control character cannot be stored");
			}
		}
		for (std::string& Problem : ListTrackingSettingsProblems(Settings))
		{
			Problems.push_back(std::move(Problem));
		}
		return Problems;
	}

	bool CheckSettings(const FOrvixLinkSettings& Settings, std::string& OutError)
	{
		const std::vector<std::string> Problems = ListSettingsProblems(Settings);
		if (!Problems.empty())
		{
			// Only the first problem is reported; an empty list means the record passes.
			OutError = Problems.front();
			return false;
		}
		return true;
	}

	bool CheckSettingsEdit(const FOrvixLinkSettings& Before, const FOrvixLinkSettings& After, std::string& OutRefusal)
	{
		// Judged rule by rule: a fault already in the file blocks no other edit, and a repair is never
		// refused for a fault it leaves alone.
		const std::vector<std::string> Existing = ListSettingsProblems(Before);
		// Problems match by exact text. The first problem of After that Before lacks becomes the
		// refusal.
		for (const std::string& Problem : ListSettingsProblems(After))
		{
			if (std::find(Existing.begin(), Existing.end(), Problem) == Existing.end())
			{
				OutRefusal = Problem;
				return false;
			}
		}
		return true;
	}

	std::string FormatSettingValue(const FOrvixSettingValue& Value)
	{
		if (const bool* Bool = std::get_if<bool>(&Value))
		{
			// The same words ParseSettingValue accepts back.
			return *Bool ? "True" : "False";
		}
		if (const int32_t* Int = std::get_if<int32_t>(&Value))
		{
			return std::to_string(*Int);
		}
		if (const float* Float = std::get_if<float>(&Value))
		{
			// to_chars without a format gives the shortest text that reads back as the same float,
			// so 0.05f is written as 0.05; 32 bytes hold any float.
			char Buffer[32];
			const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), *Float);
			return std::string(Buffer, Result.ptr);
		}
		// Strings are always quoted, with a backslash before each quote and each backslash, which
		// Unquote reverses: a"b is written "a\"b".
		std::string Quoted = "\"";
		for (char Char : std::get<std::string>(Value))
		{
			if (Char == '"' || Char == '\\')
			{
				Quoted.push_back('\\');
			}
			Quoted.push_back(Char);
		}
		return Quoted + "\"";
	}
}
