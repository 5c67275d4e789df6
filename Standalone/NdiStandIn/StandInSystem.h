#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvix::NdiStandIn
{
	uint64_t CurrentProcessId();
	// False only when the system says no such process runs (so a stale announcement is ignored).
	bool IsProcessAlive(uint64_t ProcessId);
	// Upper case, as NDI names machines ("VM (Source)").
	std::string HostName();
	// A per-user folder for announcements when ORVIX_NDI_DIR is not set.
	std::string DefaultAnnouncementFolder();

	// Up to MaxBytes of the regular file at Path (UTF-8). Opened without blocking and without
	// following a link, and checked on the opened file, so a FIFO, device, folder or link put in
	// its place is refused with why instead of stalling the reader.
	bool ReadRegularFile(const std::string& Path, size_t MaxBytes, std::string& OutText, std::string& OutError);
}
