/*
 * Implements the settings subcommand. Without --set, it lists every schema setting read from the
 * project's config file, either as grouped text or as one JSON line per setting. With --set, each
 * Name=Value is parsed against the schema. The clamped values are applied to a copy of the current
 * settings and checked by CheckSettingsEdit, and only then is the file written. A bad assignment
 * or a refused edit returns 2 before anything is written; a failed write returns 1. With --json
 * the assignments are written silently and the listing follows; without it the command ends after
 * reporting what it set.
 */
#include "Cli/SettingsCommand.h"

#include "Cli/JsonLine.h"
#include "Cli/ParseOptions.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/Utf8Text.h"
#include "Core/Settings/SettingsSchema.h"
#include "Host/Settings/SettingsFile.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		using FAssignment = std::pair<const FOrvixSettingInfo*, FOrvixSettingValue>;

		const char* TypeName(EOrvixSettingType Type)
		{
			switch (Type)
			{
			case EOrvixSettingType::Int32:
				return "int32";
			case EOrvixSettingType::Bool:
				return "bool";
			case EOrvixSettingType::Float:
				return "float";
			case EOrvixSettingType::String:
				return "string";
			}
			// Reached only for a value outside the four enumerators, which is then reported as a
			// string.
			return "string";
		}

		nlohmann::json ValueJson(const FOrvixSettingValue& Value)
		{
			return std::visit(
				[](const auto& Typed) -> nlohmann::json {
					if constexpr (std::is_same_v<std::decay_t<decltype(Typed)>, float>)
					{
						// The float's own digits, not its widened double's.
						return std::stod(FormatSettingValue(Typed));
					}
					else
					{
						return Typed;
					}
				},
				Value);
		}

		// A limit in its setting's type; null without limits.
		nlohmann::json LimitJson(const FOrvixSettingInfo& Info, double Limit)
		{
			if (!Info.bHasLimits)
			{
				return nullptr;
			}
			// An Int32 limit stays an integer in JSON, so a Max of 100.0 prints as 100; any other
			// limited type is written as a float.
			if (Info.Type == EOrvixSettingType::Int32)
			{
				return static_cast<int64_t>(Limit);
			}
			return ValueJson(static_cast<float>(Limit));
		}

		std::string LimitText(double Limit)
		{
			// Whole limits print without a decimal part, so 10.0 gives "10"; 0.25 goes through
			// FormatSettingValue as a float.
			return Limit == std::floor(Limit) ? std::to_string(static_cast<long long>(Limit))
											  : FormatSettingValue(static_cast<float>(Limit));
		}

		// Groups in the order of their first use, properties in declaration order, as the page shows them.
		std::vector<const FOrvixSettingInfo*> PageOrder()
		{
			std::vector<std::string_view> Groups;
			for (const FOrvixSettingInfo& Info : GetSettingsSchema())
			{
				if (std::find(Groups.begin(), Groups.end(), Info.Category) == Groups.end())
				{
					Groups.push_back(Info.Category);
				}
			}
			std::vector<const FOrvixSettingInfo*> Order;
			for (std::string_view Group : Groups)
			{
				for (const FOrvixSettingInfo& Info : GetSettingsSchema())
				{
					if (Info.Category == Group)
					{
						Order.push_back(&Info);
					}
				}
			}
			return Order;
		}

		void PrintText(const FOrvixLinkSettings& Settings, const std::string& Path, std::ostream& Out)
		{
			Out << SettingsPageCategory << " > " << SettingsPageSection << "   (" << ToValidUtf8(Path) << ", [" << SettingsConfigSection
				<< "])\n";
			std::string_view Group;
			for (const FOrvixSettingInfo* Info : PageOrder())
			{
				// PageOrder keeps each group contiguous, so each group header is printed once.
				if (Info->Category != Group)
				{
					Group = Info->Category;
					Out << '\n' << Group << '\n';
				}
				Out << "  " << Info->Name << " = " << ToValidUtf8(FormatSettingValue(GetSettingValue(Settings, *Info))) << "   (default "
					<< FormatSettingValue(GetSettingDefault(*Info));
				if (Info->bHasLimits)
				{
					Out << ", " << LimitText(Info->Min) << " to " << LimitText(Info->Max);
				}
				// Closes the parenthesis opened after the value; the tooltip follows on its own,
				// deeper-indented line.
				Out << (Info->bAdvanced ? ", advanced" : "") << ")\n";
				Out << "      " << GetShownTooltip(*Info) << '\n';
			}
		}

		void PrintJson(const FOrvixLinkSettings& Settings, std::ostream& Out)
		{
			// Unlike the text listing, the JSON lines follow the schema's declaration order, not
			// the page's grouping.
			for (const FOrvixSettingInfo& Info : GetSettingsSchema())
			{
				nlohmann::json Line;
				Line["name"] = Info.Name;
				Line["type"] = TypeName(Info.Type);
				Line["value"] = ValueJson(GetSettingValue(Settings, Info));
				Line["default"] = ValueJson(GetSettingDefault(Info));
				Line["category"] = Info.Category;
				Line["min"] = LimitJson(Info, Info.Min);
				Line["max"] = LimitJson(Info, Info.Max);
				Line["advanced"] = Info.bAdvanced;
				Line["tooltip"] = GetShownTooltip(Info);
				Out << JsonLine(Line) << '\n';
			}
		}

		// Every assignment is checked before anything is written.
		bool ParseAssignments(const std::vector<std::string>& Texts, std::vector<FAssignment>& OutAssignments, std::ostream& Err)
		{
			for (const std::string& Text : Texts)
			{
				// Only the first '=' splits, so a value may itself contain '=': "A=b=c" sets A to
				// "b=c".
				const size_t Equals = Text.find('=');
				if (Equals == std::string::npos)
				{
					Err << "orvix-link settings: '" << ToValidUtf8(Text) << "' is not Name=Value\n";
					// The first bad assignment stops the parse; OutAssignments then holds the ones
					// before it, and the caller discards them by returning.
					return false;
				}
				const std::string Name = Text.substr(0, Equals);
				const FOrvixSettingInfo* Info = FindSetting(Name);
				if (!Info)
				{
					Err << "orvix-link settings: unknown setting '" << ToValidUtf8(Name) << "' (known:";
					for (const FOrvixSettingInfo& Known : GetSettingsSchema())
					{
						Err << ' ' << Known.Name;
					}
					Err << ")\n";
					return false;
				}
				std::string Error;
				std::optional<FOrvixSettingValue> Value = ParseSettingValue(*Info, Text.substr(Equals + 1), Error);
				if (!Value)
				{
					Err << "orvix-link settings: " << ToValidUtf8(Error) << '\n';
					return false;
				}
				OutAssignments.emplace_back(Info, std::move(*Value));
			}
			return true;
		}
	}

	int RunSettings(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		std::string ProjectDir = ".";
		std::vector<std::string> Assignments;
		bool bJson = false;
		CLI::App App("Lists the project's Orvix Link settings (value, default, limits, group, tooltip), or sets some "
					 "in its Config/DefaultGame.ini with the settings page's limits.",
			"orvix-link settings");
		App.add_option("--project", ProjectDir, "Project folder")->capture_default_str();
		App.add_option("--set", Assignments, "Name=Value to write (repeatable); clamped to the setting's limits");
		App.add_flag("--json", bJson, "One JSON object per setting");
		// ParseOptions returns false with ExitCode filled in when the command should end here.
		if (int ExitCode = 0; !ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}

		const std::filesystem::path Path = Host::FHostSettingsFile::ConfigPath(ProjectDir);
		if (!Assignments.empty())
		{
			std::vector<FAssignment> Parsed;
			if (!ParseAssignments(Assignments, Parsed, Err))
			{
				return 2;
			}
			// Refused as the page refuses it.
			const FOrvixLinkSettings Before = Host::FHostSettingsFile(ProjectDir).Read();
			FOrvixLinkSettings After = Before;
			// Values are clamped before the check, so the edit is judged on what would be stored
			// rather than on the raw input.
			for (const auto& [Info, Value] : Parsed)
			{
				SetSettingValue(After, *Info, ClampSettingValue(*Info, Value));
			}
			if (std::string Refusal; !CheckSettingsEdit(Before, After, Refusal))
			{
				Err << "orvix-link settings: " << Refusal << '\n';
				return 2;
			}
			std::string Error;
			if (!Host::FHostSettingsFile::Write(Path, Parsed, Error))
			{
				Err << "orvix-link settings: " << ToValidUtf8(Error) << '\n';
				return 1;
			}
			for (const auto& [Info, Value] : Parsed)
			{
				// Clamped again only for the report; a difference from the parsed value means it
				// fell outside the limits, e.g. 150 with limits 0 to 100 reports "= 100 (150 is
				// outside 0 to 100)".
				const FOrvixSettingValue Stored = ClampSettingValue(*Info, Value);
				if (!bJson)
				{
					Out << "set " << Info->Name << " = " << ToValidUtf8(FormatSettingValue(Stored));
					if (Stored != Value)
					{
						Out << " (" << FormatSettingValue(Value) << " is outside " << LimitText(Info->Min) << " to " << LimitText(Info->Max)
							<< ")";
					}
					Out << '\n';
				}
			}
			// With --json nothing has been printed yet, so control falls through to the JSON
			// listing of the file as it now reads.
			if (!bJson)
			{
				return 0;
			}
		}

		Host::FHostSettingsFile File(ProjectDir);
		// Problems found in the file are reported on Err but do not change the exit code.
		for (const std::string& Problem : File.GetProblems())
		{
			Err << "orvix-link settings: " << ToValidUtf8(File.GetPath().string() + ": " + Problem) << '\n';
		}
		if (bJson)
		{
			PrintJson(File.Read(), Out);
		}
		else
		{
			PrintText(File.Read(), File.GetPath().string(), Out);
		}
		return 0;
	}
}
