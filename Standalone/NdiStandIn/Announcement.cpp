#include "NdiStandIn/Announcement.h"

#include "NdiStandIn/StandInSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Orvix::NdiStandIn
{
	namespace
	{
		constexpr const char* FirstLine = "orvix-ndi-source 1";
		constexpr const char* Extension = ".source";
		constexpr size_t MaxFileBytes = 4096;
		constexpr size_t MaxNameBytes = 1024;

		std::filesystem::path ToPath(const std::string& Utf8)
		{
			// Going through u8string makes the bytes read as UTF-8 rather than in the narrow
			// locale encoding.
			return std::filesystem::path(std::u8string(Utf8.begin(), Utf8.end()));
		}

		template <typename IntType>
		bool ParseNumber(const std::string& Text, IntType& Out)
		{
			// The largest uint64_t has 20 digits, so longer text is refused early. from_chars also
			// refuses signs, spaces and values that overflow IntType.
			if (Text.empty() || Text.size() > 20)
			{
				return false;
			}
			const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
			// The End check refuses trailing characters: for example "80x" stops at 'x' and fails.
			return Error == std::errc() && End == Text.data() + Text.size();
		}

		// The process a file's name says announced it ("<pid>-<port>.source"); false for other names.
		bool ProcessIdOfName(const std::filesystem::path& Path, uint64_t& OutProcessId)
		{
			const std::u8string Stem = Path.stem().u8string();
			const std::string Text(Stem.begin(), Stem.end());
			const size_t Dash = Text.find('-');
			uint16_t Port = 0;
			// For example "1234-5960" gives pid 1234. The port half is parsed only to check the
			// name, so "1234-70000" or "1234-5960-7" is not treated as a pid name.
			return Dash != std::string::npos && ParseNumber(Text.substr(0, Dash), OutProcessId) && ParseNumber(Text.substr(Dash + 1), Port);
		}

		bool HasControlCharacters(const std::string& Text)
		{
			// The unsigned cast keeps UTF-8 continuation bytes, which are negative as plain char,
			// from counting as control characters. Tab does count.
			return std::any_of(Text.begin(), Text.end(), [](char Character) { return static_cast<unsigned char>(Character) < 0x20; });
		}
	}

	std::string AnnouncementFolder()
	{
		const char* Configured = std::getenv("ORVIX_NDI_DIR");
		// An empty ORVIX_NDI_DIR counts as unset.
		const std::string Folder = (Configured && Configured[0] != '\0') ? std::string(Configured) : DefaultAnnouncementFolder();
		std::error_code Error;
		// Filesystem errors land in Error and are ignored, and the folder is returned anyway. A
		// later write or read meets the failure itself.
		if (!std::filesystem::exists(ToPath(Folder), Error))
		{
			std::filesystem::create_directories(ToPath(Folder), Error);
			// Only the last folder gets owner-only permissions, and only when it is made here.
			std::filesystem::permissions(ToPath(Folder), std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, Error);
		}
		return Folder;
	}

	std::string FormatAnnouncement(const FSourceAnnouncement& Announcement)
	{
		// For example, name "HOST (Cam)", port 5960 and pid 1234 give the header line, then
		// name=HOST (Cam), port=5960 and pid=1234, with each line ending in a newline.
		return std::string(FirstLine) + "\nname=" + Announcement.FullName + "\nport=" + std::to_string(Announcement.Port) +
			"\npid=" + std::to_string(Announcement.ProcessId) + "\n";
	}

	bool ParseAnnouncement(const std::string& Text, FSourceAnnouncement& OutAnnouncement, std::string& OutError)
	{
		if (Text.size() > MaxFileBytes)
		{
			OutError = "larger than " + std::to_string(MaxFileBytes) + " bytes";
			return false;
		}
		std::istringstream Lines(Text);
		std::string Line;
		// getline drops only the '\n', so a file with CRLF endings fails this comparison.
		if (!std::getline(Lines, Line) || Line != FirstLine)
		{
			OutError = std::string("first line is not \"") + FirstLine + "\"";
			return false;
		}
		FSourceAnnouncement Parsed;
		bool bHasName = false;
		bool bHasPort = false;
		bool bHasPid = false;
		// The final newline adds no empty line, but an empty line inside the text fails as a line
		// without '='.
		while (std::getline(Lines, Line))
		{
			const size_t Equals = Line.find('=');
			if (Equals == std::string::npos)
			{
				OutError = "line without '=': " + Line.substr(0, 64);
				return false;
			}
			// The split is at the first '=', so a name may itself contain '='.
			const std::string Key = Line.substr(0, Equals);
			const std::string Value = Line.substr(Equals + 1);
			// Once a key is set, its bHas flag sends a repeat of that key to the error branch.
			if (Key == "name" && !bHasName)
			{
				if (Value.empty() || Value.size() > MaxNameBytes || HasControlCharacters(Value))
				{
					OutError = "name is empty, too long or holds control characters";
					return false;
				}
				Parsed.FullName = Value;
				bHasName = true;
			}
			else if (Key == "port" && !bHasPort)
			{
				unsigned Port = 0;
				// The port is parsed as unsigned and range-checked, so 0 and 65536 are refused
				// rather than wrapped into uint16_t.
				if (!ParseNumber(Value, Port) || Port == 0 || Port > 65535)
				{
					OutError = "port is not a number from 1 to 65535";
					return false;
				}
				Parsed.Port = static_cast<uint16_t>(Port);
				bHasPort = true;
			}
			else if (Key == "pid" && !bHasPid)
			{
				if (!ParseNumber(Value, Parsed.ProcessId) || Parsed.ProcessId == 0)
				{
					OutError = "pid is not a positive number";
					return false;
				}
				bHasPid = true;
			}
			else
			{
				OutError = "unknown or repeated key '" + Key.substr(0, 32) + "'";
				return false;
			}
		}
		if (!bHasName || !bHasPort || !bHasPid)
		{
			OutError = "name, port or pid missing";
			return false;
		}
		// OutAnnouncement is assigned only after every check has passed.
		OutAnnouncement = Parsed;
		return true;
	}

	bool WriteAnnouncement(const std::string& Folder, const FSourceAnnouncement& Announcement, std::string& OutPath, std::string& OutError)
	{
		const std::string Stem = std::to_string(Announcement.ProcessId) + "-" + std::to_string(Announcement.Port);
		// The leading dot and the .tmp extension keep a half-written file out of
		// ReadLiveAnnouncements, which reads only .source files.
		const std::filesystem::path Temporary = ToPath(Folder) / ("." + Stem + ".tmp");
		const std::filesystem::path Final = ToPath(Folder) / (Stem + Extension);
		{
			std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
			File << FormatAnnouncement(Announcement);
			// The inner block closes the stream before the rename, so the name that gets published
			// points at the written bytes.
			if (!File.good())
			{
				OutError = "cannot write the announcement in " + Folder;
				return false;
			}
		}
		std::error_code Error;
		// The rename replaces an existing file, so a sender reusing the same pid and port
		// overwrites the old announcement.
		std::filesystem::rename(Temporary, Final, Error);
		if (Error)
		{
			std::filesystem::remove(Temporary, Error);
			OutError = "cannot publish the announcement in " + Folder;
			return false;
		}
		const std::u8string FinalText = Final.u8string();
		OutPath.assign(FinalText.begin(), FinalText.end());
		return true;
	}

	std::vector<FSourceAnnouncement> ReadLiveAnnouncements(const std::string& Folder, std::vector<std::string>& OutRefused)
	{
		std::vector<FSourceAnnouncement> Live;
		std::error_code Error;
		// A missing or unreadable folder gives an empty list.
		std::filesystem::directory_iterator Entries(ToPath(Folder), Error);
		if (Error)
		{
			return Live;
		}
		for (const std::filesystem::directory_entry& Entry : Entries)
		{
			const std::filesystem::path& Path = Entry.path();
			if (Path.extension() != Extension)
			{
				continue;
			}
			// Dead processes leave their files behind, by the thousand on a long-lived machine:
			// a plain file whose name says a dead process wrote it is passed over unopened.
			std::error_code TypeError;
			uint64_t NamedProcess = 0;
			// symlink_status does not follow links, so a link is never skipped here. A failed
			// status query gives a type other than regular, so that file is read rather than
			// passed over.
			if (Entry.symlink_status(TypeError).type() == std::filesystem::file_type::regular && ProcessIdOfName(Path, NamedProcess) &&
				!IsProcessAlive(NamedProcess))
			{
				continue;
			}
			// The type is checked on the opened file: a check before the open would race a rename.
			const std::u8string PathText = Path.u8string();
			std::string Text;
			std::string Why;
			FSourceAnnouncement Announcement;
			// The limit is one byte over MaxFileBytes, so ParseAnnouncement's own size check can
			// refuse an oversized file.
			if (!ReadRegularFile(std::string(PathText.begin(), PathText.end()), MaxFileBytes + 1, Text, Why) ||
				!ParseAnnouncement(Text, Announcement, Why))
			{
				const std::u8string Name = Path.filename().u8string();
				OutRefused.push_back(std::string(Name.begin(), Name.end()) + ": " + Why);
				continue;
			}
			// The pid inside the file is checked as well, since the file name need not hold a pid
			// or match it.
			if (IsProcessAlive(Announcement.ProcessId))
			{
				Live.push_back(std::move(Announcement));
			}
		}
		std::sort(Live.begin(), Live.end(), [](const FSourceAnnouncement& A, const FSourceAnnouncement& B) {
			// The order is by FullName and then Port, so it does not depend on the order of the
			// directory listing.
			return A.FullName != B.FullName ? A.FullName < B.FullName : A.Port < B.Port;
		});
		return Live;
	}
}
