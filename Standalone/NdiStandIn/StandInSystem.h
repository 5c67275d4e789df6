#pragma once

#include <cstdint>
#include <string>

namespace Orvix::NdiStandIn
{
	uint64_t CurrentProcessId();
	// False only when the system says no such process runs (so a stale announcement is ignored).
	bool IsProcessAlive(uint64_t ProcessId);
	std::string HostName();
	// A per-user folder for announcements when ORVIX_NDI_DIR is not set.
	std::string DefaultAnnouncementFolder();
}
