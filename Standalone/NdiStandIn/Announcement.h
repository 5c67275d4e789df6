#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvix::NdiStandIn
{
	// One sender's entry in the announcement folder: who it is and where it listens.
	struct FSourceAnnouncement
	{
		std::string FullName; // "HOSTNAME (Name)"
		uint16_t Port = 0; // on 127.0.0.1
		uint64_t ProcessId = 0;
	};

	// ORVIX_NDI_DIR when set, else the per-user default. Created (owner-only) when missing.
	std::string AnnouncementFolder();

	std::string FormatAnnouncement(const FSourceAnnouncement& Announcement);
	// Refuses anything but the exact format, with the reason in OutError.
	bool ParseAnnouncement(const std::string& Text, FSourceAnnouncement& OutAnnouncement, std::string& OutError);

	// Writes atomically (temporary file, then rename); OutPath is the file to remove later.
	bool WriteAnnouncement(const std::string& Folder, const FSourceAnnouncement& Announcement, std::string& OutPath, std::string& OutError);

	// The announcements of live processes, ordered by name. Malformed files are skipped and
	// named in OutRefused ("<file>: <why>"); a plain file named for a dead process is not read.
	std::vector<FSourceAnnouncement> ReadLiveAnnouncements(const std::string& Folder, std::vector<std::string>& OutRefused);
}
