#pragma once

#include "Core/Ndi/OrvixNdiApi.h"
#include "NdiStandIn/Announcement.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Orvix::NdiStandIn
{
	// Watches the announcement folder. The array it hands out, and its strings, live until
	// the next GetCurrentSources on this finder or its destruction.
	class FStandInFinder
	{
	public:
		FStandInFinder();

		// Sources are listed by name without regard to case, as NDI lists them.
		// True as soon as the set of live sources differs from the one last seen; false at the timeout.
		bool WaitForSources(uint32_t TimeoutMs);
		const NDIlib_source_t* GetCurrentSources(uint32_t& OutCount);

	private:
		std::vector<FSourceAnnouncement> Scan();
		static bool SameSet(const std::vector<FSourceAnnouncement>& A, const std::vector<FSourceAnnouncement>& B);

		std::mutex Lock;
		std::string Folder;
		std::vector<FSourceAnnouncement> LastSeen;
		std::vector<std::string> Names;
		std::vector<std::string> Addresses;
		std::vector<NDIlib_source_t> Sources;
	};
}
