#include "NdiStandIn/StandInSystem.h"

#include <windows.h>

#include <string>

namespace Orvix::NdiStandIn
{
	uint64_t CurrentProcessId()
	{
		return static_cast<uint64_t>(::GetCurrentProcessId());
	}

	bool IsProcessAlive(uint64_t ProcessId)
	{
		if (ProcessId == 0 || ProcessId > 0xffffffffull)
		{
			return false;
		}
		HANDLE Process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(ProcessId));
		if (!Process)
		{
			// Access denied still means it exists.
			return ::GetLastError() == ERROR_ACCESS_DENIED;
		}
		DWORD ExitCode = 0;
		const bool bRunning = ::GetExitCodeProcess(Process, &ExitCode) && ExitCode == STILL_ACTIVE;
		::CloseHandle(Process);
		return bRunning;
	}

	std::string HostName()
	{
		char Name[MAX_COMPUTERNAME_LENGTH + 1] = {};
		DWORD Size = sizeof(Name);
		if (!::GetComputerNameA(Name, &Size) || Size == 0)
		{
			return "localhost";
		}
		return std::string(Name, Size);
	}

	std::string DefaultAnnouncementFolder()
	{
		// The temporary folder is per user on Windows.
		char Path[MAX_PATH + 1] = {};
		const DWORD Length = ::GetTempPathA(sizeof(Path), Path);
		std::string Folder = (Length > 0 && Length < sizeof(Path)) ? std::string(Path, Length) : std::string("C:/Windows/Temp/");
		return Folder + "orvix-ndi";
	}
}
