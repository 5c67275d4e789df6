#include "NdiStandIn/StandInSystem.h"

#include <windows.h>

#include <filesystem>
#include <string>

namespace Orvix::NdiStandIn
{
	uint64_t CurrentProcessId()
	{
		return static_cast<uint64_t>(::GetCurrentProcessId());
	}

	bool IsProcessAlive(uint64_t ProcessId)
	{
		// Windows process ids are 32-bit DWORDs, so zero and anything above 0xffffffff are
		// answered without asking the system.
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
		// Only a process whose exit code is still STILL_ACTIVE counts as running; the handle is
		// closed before returning.
		const bool bRunning = ::GetExitCodeProcess(Process, &ExitCode) && ExitCode == STILL_ACTIVE;
		::CloseHandle(Process);
		return bRunning;
	}

	std::string HostName()
	{
		char Name[MAX_COMPUTERNAME_LENGTH + 1] = {};
		// Size is given in characters; on success GetComputerNameA replaces it with the name's
		// length without the terminator, which the string below takes.
		DWORD Size = sizeof(Name);
		if (!::GetComputerNameA(Name, &Size) || Size == 0)
		{
			return "LOCALHOST";
		}
		std::string Upper(Name, Size);
		// Only ASCII a to z are raised; any other byte is kept as it is.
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
		// The temporary folder is per user on Windows.
		char Path[MAX_PATH + 1] = {};
		const DWORD Length = ::GetTempPathA(sizeof(Path), Path);
		// GetTempPathA returns the needed size, larger than the buffer, when the path does not
		// fit, so only a length below sizeof(Path) is a complete path; it ends in a separator, so
		// "orvix-ndi" becomes a subfolder.
		std::string Folder = (Length > 0 && Length < sizeof(Path)) ? std::string(Path, Length) : std::string("C:/Windows/Temp/");
		return Folder + "orvix-ndi";
	}

	bool ReadRegularFile(const std::string& Path, size_t MaxBytes, std::string& OutText, std::string& OutError)
	{
		// Path is taken as UTF-8 and widened for CreateFileW.
		const std::wstring WidePath = std::filesystem::path(std::u8string(Path.begin(), Path.end())).wstring();
		// Opening the link itself, never its target; a pipe or device is refused by its type.
		HANDLE File = ::CreateFileW(WidePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
			OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
		if (File == INVALID_HANDLE_VALUE)
		{
			OutError = "cannot open: error " + std::to_string(::GetLastError());
			return false;
		}
		BY_HANDLE_FILE_INFORMATION Information{};
		// A handle that is not FILE_TYPE_DISK skips GetFileInformationByHandle and leaves
		// Information zeroed, so the message below reads "is not a regular file".
		const bool bRegular = ::GetFileType(File) == FILE_TYPE_DISK && ::GetFileInformationByHandle(File, &Information) &&
			(Information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
		if (!bRegular)
		{
			::CloseHandle(File);
			OutError = (Information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? "is a link" : "is not a regular file";
			return false;
		}
		// The buffer is sized to MaxBytes up front; a longer file is cut at MaxBytes, and a read
		// error ends the loop like end of file, keeping what was read so far.
		OutText.assign(MaxBytes, '\0');
		size_t Filled = 0;
		while (Filled < MaxBytes)
		{
			DWORD Read = 0;
			if (!::ReadFile(File, OutText.data() + Filled, static_cast<DWORD>(MaxBytes - Filled), &Read, nullptr) || Read == 0)
			{
				break;
			}
			Filled += Read;
		}
		::CloseHandle(File);
		OutText.resize(Filled);
		return true;
	}
}
