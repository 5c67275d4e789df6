#include "NdiStandIn/StandInSystem.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <signal.h>
#include <unistd.h>

namespace Orvix::NdiStandIn
{
	uint64_t CurrentProcessId()
	{
		return static_cast<uint64_t>(::getpid());
	}

	bool IsProcessAlive(uint64_t ProcessId)
	{
		if (ProcessId == 0 || ProcessId > static_cast<uint64_t>(INT32_MAX))
		{
			return false;
		}
		return ::kill(static_cast<pid_t>(ProcessId), 0) == 0 || errno == EPERM;
	}

	std::string HostName()
	{
		char Name[256] = {};
		if (::gethostname(Name, sizeof(Name) - 1) != 0 || Name[0] == '\0')
		{
			return "localhost";
		}
		return Name;
	}

	std::string DefaultAnnouncementFolder()
	{
		const char* RuntimeDir = std::getenv("XDG_RUNTIME_DIR");
		if (RuntimeDir && RuntimeDir[0] == '/')
		{
			return std::string(RuntimeDir) + "/orvix-ndi";
		}
		return "/tmp/orvix-ndi-" + std::to_string(::getuid());
	}
}
