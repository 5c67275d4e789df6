#include "Host/Settings/SettingsFile.h"

#include "Core/Platform/StringFormat.h"
#include "Host/Settings/IniEncoding.h"
#include "Host/Settings/IniFile.h"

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
		const fs::file_status Status = fs::status(Target, Error);
		const bool bExists = fs::exists(Status);
		std::string Text;
		EIniEncoding Encoding = EIniEncoding::Utf8;
		if (bExists)
		{
			std::string Why;
			if (!CheckIsSettingsFile(Status, Why))
			{
				OutError = Printf("%s %s; nothing was changed", FilePath.string().c_str(), Why.c_str());
				return false;
			}
			// Replacing the file would make it writable behind its owner's back.
			if ((Status.permissions() & fs::perms::owner_write) == fs::perms::none)
			{
				OutError = Printf("%s is read-only; nothing was changed (make it writable first)", FilePath.string().c_str());
				return false;
			}
			if (!ReadSettingsText(Target, Text, Encoding, Why))
			{
				OutError = Printf("%s %s; nothing was changed", FilePath.string().c_str(), Why.c_str());
				return false;
			}
		}

		std::vector<FIniEntry> Entries;
		for (const auto& [Info, Value] : Values)
		{
			Entries.emplace_back(std::string(Info->Name), FormatSettingValue(ClampSettingValue(*Info, Value)));
		}
		const std::string NewBytes = EncodeIniText(WriteIniValues(Text, SettingsConfigSection, Entries), Encoding);

		fs::create_directories(Target.parent_path(), Error);
		// A half-written file would lose the project's other settings: write aside, then rename.
		fs::path TempPath = Target;
		TempPath += ".orvix-tmp";
		{
			std::ofstream Stream(TempPath, std::ios::binary | std::ios::trunc);
			if (Stream && bExists)
			{
				// Before any byte lands, so a private file is never readable by others.
				fs::permissions(TempPath, Status.permissions(), fs::perm_options::replace, Error);
			}
			Stream << NewBytes;
			Stream.flush();
			if (!Stream || Error)
			{
				OutError = Printf("%s: cannot be written", TempPath.string().c_str());
				fs::remove(TempPath, Error);
				return false;
			}
		}
		fs::rename(TempPath, Target, Error);
		if (Error)
		{
			OutError = Printf("%s: cannot be replaced (%s)", FilePath.string().c_str(), Error.message().c_str());
			fs::remove(TempPath, Error);
			return false;
		}
		return true;
	}
}
