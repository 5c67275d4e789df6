/*
 * Starts a program on Windows with a fully quoted command line, stores its process handle as an
 * integer, and caches the exit code once the process has ended. Handle is -1 before Start. bReaped
 * means the handle has been closed and ExitCode is final, so Wait, IsRunning and Kill no longer
 * touch the handle.
 */
#include "Host/ChildProcess.h"

#include "Core/Platform/Windows/WideText.h"

#include <windows.h>

namespace Orvix::Host
{
	namespace
	{
		// Quotes one argument the way the C runtime splits a command line back.
		std::wstring Quote(const std::wstring& Argument)
		{
			std::wstring Out = L"\"";
			size_t Backslashes = 0;
			for (wchar_t Character : Argument)
			{
				if (Character == L'\\')
				{
					++Backslashes;
					continue;
				}
				// Backslashes are literal unless a quote follows. In that case each backslash is
				// doubled and one more escapes the quote, so a backslash followed by a quote
				// becomes three backslashes and a quote.
				Out.append(Character == L'"' ? Backslashes * 2 + 1 : Backslashes, L'\\');
				Backslashes = 0;
				Out.push_back(Character);
			}
			Out.append(Backslashes * 2, L'\\');
			Out.push_back(L'"');
			return Out;
		}
	}

	FChildProcess::~FChildProcess()
	{
		if (Handle != -1 && !bReaped)
		{
			Kill();
		}
	}

	bool FChildProcess::Start(const std::string& Program, const std::vector<std::string>& Arguments, std::string& OutError)
	{
		std::wstring CommandLine = Quote(Utf8ToWide(Program));
		for (const std::string& Argument : Arguments)
		{
			CommandLine += L" " + Quote(Utf8ToWide(Argument));
		}
		STARTUPINFOW Startup{};
		Startup.cb = sizeof(Startup);
		PROCESS_INFORMATION Process{};
		// CreateProcessW may write into the command-line buffer, so it needs the non-const data().
		if (!::CreateProcessW(
				Utf8ToWide(Program).c_str(), CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Process))
		{
			OutError = "cannot start " + Program + ": error " + std::to_string(::GetLastError());
			return false;
		}
		::CloseHandle(Process.hThread);
		Handle = reinterpret_cast<intptr_t>(Process.hProcess);
		bReaped = false;
		ExitCode = -1;
		return true;
	}

	bool FChildProcess::IsRunning()
	{
		if (Handle == -1 || bReaped)
		{
			return false;
		}
		// Wait also returns -1 for a child that exited with -1, and bReaped tells that case apart
		// from a timeout.
		return Wait(0) == -1 && !bReaped;
	}

	int FChildProcess::Wait(int TimeoutMs)
	{
		if (Handle == -1)
		{
			return -1;
		}
		if (!bReaped)
		{
			HANDLE Process = reinterpret_cast<HANDLE>(Handle);
			// A negative timeout casts to a large DWORD, and -1 becomes INFINITE, so the wait has
			// no limit.
			if (::WaitForSingleObject(Process, static_cast<DWORD>(TimeoutMs)) != WAIT_OBJECT_0)
			{
				return -1;
			}
			DWORD Code = 0;
			::GetExitCodeProcess(Process, &Code);
			::CloseHandle(Process);
			ExitCode = static_cast<int>(Code);
			bReaped = true;
		}
		return ExitCode;
	}

	void FChildProcess::Kill()
	{
		if (Handle != -1 && !bReaped)
		{
			HANDLE Process = reinterpret_cast<HANDLE>(Handle);
			::TerminateProcess(Process, 1);
			::WaitForSingleObject(Process, 5000);
			::CloseHandle(Process);
			bReaped = true;
			ExitCode = -1;
		}
	}
}
