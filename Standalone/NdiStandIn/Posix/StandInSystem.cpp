#include "NdiStandIn/StandInSystem.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvix::NdiStandIn
{
	uint64_t CurrentProcessId()
	{
		return static_cast<uint64_t>(::getpid());
	}

	bool IsProcessAlive(uint64_t ProcessId)
	{
		// Zero is refused because kill with pid 0 would signal the caller's own process group. Ids
		// too large for pid_t are refused before the cast.
		if (ProcessId == 0 || ProcessId > static_cast<uint64_t>(INT32_MAX))
		{
			return false;
		}
		// Signal 0 only probes; EPERM means the process exists but belongs to another user.
		return ::kill(static_cast<pid_t>(ProcessId), 0) == 0 || errno == EPERM;
	}

	std::string HostName()
	{
		char Name[256] = {};
		// One byte is held back so Name stays NUL-terminated even when a long name is cut short.
		if (::gethostname(Name, sizeof(Name) - 1) != 0 || Name[0] == '\0')
		{
			return "LOCALHOST";
		}
		std::string Upper(Name);
		for (char& Character : Upper)
		{
			if (Character >= 'a' && Character <= 'z')
			{
				Character = static_cast<char>(Character - 'a' + 'A');
			}
		}
		return Upper;
	}

	std::string DefaultAnnouncementFolder()
	{
		const char* RuntimeDir = std::getenv("XDG_RUNTIME_DIR");
		if (RuntimeDir && RuntimeDir[0] == '/')
		{
			return std::string(RuntimeDir) + "/orvix-ndi";
		}
		// Without an absolute XDG_RUNTIME_DIR, each user gets a folder by uid, for example
		// /tmp/orvix-ndi-1000.
		return "/tmp/orvix-ndi-" + std::to_string(::getuid());
	}

	bool ReadRegularFile(const std::string& Path, size_t MaxBytes, std::string& OutText, std::string& OutError)
	{
		// O_NOFOLLOW makes a final symbolic link fail with ELOOP. O_NONBLOCK keeps the open of a
		// FIFO from blocking before fstat refuses it.
		const int File = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
		if (File < 0)
		{
			OutError = errno == ELOOP ? "is a link" : std::string("cannot open: ") + std::strerror(errno);
			return false;
		}
		struct stat Status
		{
		};
		if (::fstat(File, &Status) != 0 || !S_ISREG(Status.st_mode))
		{
			::close(File);
			OutError = "is not a regular file";
			return false;
		}
		OutText.assign(MaxBytes, '\0');
		size_t Filled = 0;
		// Reads at most MaxBytes, so a longer file is cut there. A read error ends the loop like
		// end of file, keeping what came in.
		while (Filled < MaxBytes)
		{
			const ssize_t Read = ::read(File, OutText.data() + Filled, MaxBytes - Filled);
			if (Read < 0 && errno == EINTR)
			{
				continue;
			}
			if (Read <= 0)
			{
				break;
			}
			Filled += static_cast<size_t>(Read);
		}
		::close(File);
		OutText.resize(Filled);
		return true;
	}
}
