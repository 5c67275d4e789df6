#pragma once

#include "Core/Settings/SettingsSchema.h"
#include "Core/Settings/SettingsSource.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Orvix::Host
{
	// The project's settings as the engine keeps them: <project>/Config/DefaultGame.ini, section
	// [/Script/OrvixLink.OrvixLinkSettings]. Values are used as stored (the page's limits bind edits,
	// not the file); a missing file or section gives the defaults, a file that cannot be read gives
	// them with a problem that says why. Game thread.
	class FHostSettingsFile final : public IOrvixSettingsSource
	{
	public:
		explicit FHostSettingsFile(std::filesystem::path InProjectDir);

		static std::filesystem::path ConfigPath(const std::filesystem::path& ProjectDir);

		// Reads the file again when it changed since the last load; true when it did.
		bool RefreshIfChanged();
		void Reload();

		FOrvixLinkSettings Read() const override { return Current; }
		const std::filesystem::path& GetPath() const { return Path; }

		// Values in the file that could not be read (their setting keeps its default), and read errors.
		const std::vector<std::string>& GetProblems() const { return Problems; }

		// Settings from an ini text; unreadable values keep their defaults and are named in OutProblems.
		static FOrvixLinkSettings Parse(std::string_view Text, std::vector<std::string>& OutProblems);

		// Sets Values (clamped to the page's limits) in the file at Path, keeping every other line, its
		// encoding (UTF-8 with or without a mark, UTF-16 with one), its mode, owner and group, through
		// links to the file they name; the file and its folder are made when missing. Writers wait for
		// each other. A link to nothing, a read-only file, a folder, anything but a regular file and a
		// value that would not read back as set are refused. False with the reason on failure.
		static bool Write(const std::filesystem::path& Path,
			const std::vector<std::pair<const FOrvixSettingInfo*, FOrvixSettingValue>>& Values, std::string& OutError);

	private:
		struct FStamp
		{
			bool bExists = false;
			std::filesystem::file_time_type WriteTime{};
			uintmax_t Size = 0;
			bool operator==(const FStamp&) const = default;
		};
		FStamp TakeStamp() const;

		std::filesystem::path Path;
		FStamp LoadedStamp;
		FOrvixLinkSettings Current;
		std::vector<std::string> Problems;
	};
}
