#include "Host/Settings/SettingsFile.h"

#include "Core/Platform/StringFormat.h"
#include "Host/Settings/IniFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace Orvix::Host
{
	namespace
	{
		bool ReadWholeFile(const std::filesystem::path& Path, std::string& OutText)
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
		Stamp.WriteTime = std::filesystem::last_write_time(Path, Error);
		if (Error)
		{
			return FStamp();
		}
		Stamp.Size = std::filesystem::file_size(Path, Error);
		Stamp.bExists = !Error;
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
		std::string Text;
		if (!LoadedStamp.bExists)
		{
			Current = FOrvixLinkSettings();
			return;
		}
		if (!ReadWholeFile(Path, Text))
		{
			Problems.push_back(Printf("%s: cannot be read; using the defaults", Path.string().c_str()));
			Current = FOrvixLinkSettings();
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
		std::string Text;
		std::error_code Error;
		if (std::filesystem::exists(FilePath, Error) && !ReadWholeFile(FilePath, Text))
		{
			OutError = Printf("%s: cannot be read", FilePath.string().c_str());
			return false;
		}

		std::vector<FIniEntry> Entries;
		for (const auto& [Info, Value] : Values)
		{
			Entries.emplace_back(std::string(Info->Name), FormatSettingValue(ClampSettingValue(*Info, Value)));
		}
		const std::string NewText = WriteIniValues(Text, SettingsConfigSection, Entries);

		std::filesystem::create_directories(FilePath.parent_path(), Error);
		// A half-written file would lose the project's other settings: write aside, then rename.
		std::filesystem::path TempPath = FilePath;
		TempPath += ".orvix-tmp";
		{
			std::ofstream Stream(TempPath, std::ios::binary | std::ios::trunc);
			Stream << NewText;
			Stream.flush();
			if (!Stream)
			{
				OutError = Printf("%s: cannot be written", TempPath.string().c_str());
				std::filesystem::remove(TempPath, Error);
				return false;
			}
		}
		std::filesystem::rename(TempPath, FilePath, Error);
		if (Error)
		{
			OutError = Printf("%s: cannot be replaced (%s)", FilePath.string().c_str(), Error.message().c_str());
			std::filesystem::remove(TempPath, Error);
			return false;
		}
		return true;
	}
}
