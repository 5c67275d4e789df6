#include "Host/Settings/SettingsFile.h"

#include "Core/Platform/StringFormat.h"
#include "Host/Settings/FileUpdate.h"
#include "Host/Settings/IniEncoding.h"
#include "Host/Settings/IniFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Orvix::Host
{
	namespace
	{
		namespace fs = std::filesystem;

		// More links than this is a loop, as the system's own limit would say.
		constexpr int32_t MaxLinkHops = 40;

		// Only a regular file is read: a folder would read as empty and a FIFO would block.
		bool CheckIsSettingsFile(const fs::file_status& Status, std::string& OutWhy)
		{
			if (fs::is_directory(Status))
			{
				OutWhy = "is a folder, not a settings file";
				return false;
			}
			if (!fs::is_regular_file(Status))
			{
				OutWhy = "is not a regular file";
				return false;
			}
			return true;
		}

		bool ReadWholeFile(const fs::path& Path, std::string& OutText)
		{
			std::ifstream Stream(Path, std::ios::binary);
			if (!Stream)
			{
				return false;
			}
			std::ostringstream Buffer;
			Buffer << Stream.rdbuf();
			OutText = Buffer.str();
			return !Stream.bad();
		}

		// The settings text of an existing regular file, decoded; OutWhy completes "<path> ...".
		bool ReadSettingsText(const fs::path& Path, std::string& OutText, EIniEncoding& OutEncoding, std::string& OutWhy)
		{
			std::string Bytes;
			if (!ReadWholeFile(Path, Bytes))
			{
				OutWhy = "cannot be read";
				return false;
			}
			std::string DecodeError;
			if (!DecodeIniText(Bytes, OutText, OutEncoding, DecodeError))
			{
				OutWhy = "cannot be read (" + DecodeError + ")";
				return false;
			}
			return true;
		}

		// Every value as it will be read from Bytes, so nothing is stored that would read back as
		// something else (a byte that is no UTF-8 in a UTF-16 file, a line break in a text).
		bool CheckReadsBack(const std::string& Bytes, const std::vector<std::pair<const FOrvixSettingInfo*, FOrvixSettingValue>>& Values,
			std::string& OutWhy)
		{
			std::string Text;
			EIniEncoding Encoding = EIniEncoding::Utf8;
			std::vector<std::string> Problems;
			const FOrvixLinkSettings Read =
				DecodeIniText(Bytes, Text, Encoding, OutWhy) ? FHostSettingsFile::Parse(Text, Problems) : FOrvixLinkSettings();
			for (const auto& [Info, Value] : Values)
			{
				// The engine may break a line at a lone carriage return where this reader does not.
				const std::string* Chosen = std::get_if<std::string>(&Value);
				if (Chosen &&
					std::any_of(Chosen->begin(), Chosen->end(), [](char Char) { return std::iscntrl(static_cast<unsigned char>(Char)); }))
				{
					OutWhy =
						Printf("was left alone: %s holds a line break, tab or other control character", std::string(Info->Name).c_str());
					return false;
				}
				if (GetSettingValue(Read, *Info) != ClampSettingValue(*Info, Value))
				{
					OutWhy = Printf("was left alone: %s would not read back as it was set", std::string(Info->Name).c_str());
					return false;
				}
			}
			return true;
		}

		// The file a chain of links ends at, so a write reaches the shared file, not the link.
		bool ResolveLinks(const fs::path& Path, fs::path& OutTarget, std::string& OutError)
		{
			fs::path Current = Path;
			for (int32_t Hop = 0; Hop < MaxLinkHops; ++Hop)
			{
				std::error_code Error;
				if (!fs::is_symlink(fs::symlink_status(Current, Error)))
				{
					OutTarget = Current;
					return true;
				}
				const fs::path Target = fs::read_symlink(Current, Error);
				if (Error)
				{
					OutError = Printf("%s: its link cannot be read (%s)", Current.string().c_str(), Error.message().c_str());
					return false;
				}
				Current = Target.is_absolute() ? Target : Current.parent_path() / Target;
			}
			OutError = Printf("%s: too many levels of links", Path.string().c_str());
			return false;
		}
	}

	FHostSettingsFile::FHostSettingsFile(std::filesystem::path InProjectDir) : Path(ConfigPath(InProjectDir))
	{
		Reload();
	}

	std::filesystem::path FHostSettingsFile::ConfigPath(const std::filesystem::path& ProjectDir)
	{
		return ProjectDir / "Config" / "DefaultGame.ini";
	}

	FHostSettingsFile::FStamp FHostSettingsFile::TakeStamp() const
	{
		std::error_code Error;
		FStamp Stamp;
		const fs::file_status Status = fs::status(Path, Error);
		if (Error || !fs::exists(Status))
		{
			return FStamp();
		}
		Stamp.bExists = true;
		Stamp.WriteTime = fs::last_write_time(Path, Error);
		Stamp.Size = fs::is_regular_file(Status) ? fs::file_size(Path, Error) : 0;
		return Stamp;
	}

	bool FHostSettingsFile::RefreshIfChanged()
	{
		if (TakeStamp() == LoadedStamp)
		{
			return false;
		}
		Reload();
		return true;
	}

	void FHostSettingsFile::Reload()
	{
		LoadedStamp = TakeStamp();
		Problems.clear();
		Current = FOrvixLinkSettings();
		if (!LoadedStamp.bExists)
		{
			return;
		}
		std::error_code Error;
		std::string Why;
		std::string Text;
		EIniEncoding Encoding = EIniEncoding::Utf8;
		if (!CheckIsSettingsFile(fs::status(Path, Error), Why) || !ReadSettingsText(Path, Text, Encoding, Why))
		{
			Problems.push_back(Why + "; using the defaults");
			return;
		}
		Current = Parse(Text, Problems);
	}

	FOrvixLinkSettings FHostSettingsFile::Parse(std::string_view Text, std::vector<std::string>& OutProblems)
	{
		FOrvixLinkSettings Settings;
		for (const FIniEntry& Entry : ReadIniSection(Text, SettingsConfigSection))
		{
			const FOrvixSettingInfo* Info = FindSetting(Entry.first);
			if (!Info)
			{
				continue; // the engine ignores keys that are no property
			}
			std::string Error;
			if (std::optional<FOrvixSettingValue> Value = ParseSettingValue(*Info, Entry.second, Error))
			{
				SetSettingValue(Settings, *Info, *Value);
			}
			else
			{
				OutProblems.push_back(Error + "; keeping " + FormatSettingValue(GetSettingValue(Settings, *Info)));
			}
		}
		return Settings;
	}

	bool FHostSettingsFile::Write(const std::filesystem::path& FilePath,
		const std::vector<std::pair<const FOrvixSettingInfo*, FOrvixSettingValue>>& Values, std::string& OutError)
	{
		fs::path Target;
		if (!ResolveLinks(FilePath, Target, OutError))
		{
			return false;
		}
		std::error_code Error;
		if (Target != FilePath)
		{
			// A link to nowhere is a share that is not mounted: making its folders would put the
			// project's settings in a stray file.
			if (!fs::exists(fs::symlink_status(Target, Error)))
			{
				OutError = Printf("%s is a link to %s, which does not exist (a share that is not mounted?); nothing was changed",
					FilePath.string().c_str(), Target.string().c_str());
				return false;
			}
		}
		else if (!fs::create_directories(FilePath.parent_path(), Error) && Error)
		{
			OutError = Printf("%s: its folder cannot be made (%s)", FilePath.string().c_str(), Error.message().c_str());
			return false;
		}

		std::vector<FIniEntry> Entries;
		for (const auto& [Info, Value] : Values)
		{
			Entries.emplace_back(std::string(Info->Name), FormatSettingValue(ClampSettingValue(*Info, Value)));
		}
		const auto MakeNewBytes = [&](const std::string* CurrentBytes, std::string& OutNewBytes, std::string& OutWhy) {
			std::string Text;
			EIniEncoding Encoding = EIniEncoding::Utf8;
			if (CurrentBytes)
			{
				std::string DecodeError;
				if (!DecodeIniText(*CurrentBytes, Text, Encoding, DecodeError))
				{
					OutWhy = "cannot be read (" + DecodeError + "); nothing was changed";
					return false;
				}
			}
			OutNewBytes = EncodeIniText(WriteIniValues(Text, SettingsConfigSection, Entries), Encoding);
			return CheckReadsBack(OutNewBytes, Values, OutWhy);
		};
		std::string Why;
		if (!UpdateFile(Target, MakeNewBytes, Why))
		{
			OutError = FilePath.string() + " " + Why;
			return false;
		}
		return true;
	}
}
