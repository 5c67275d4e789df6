#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvix::Host
{
	// A program started with arguments, inheriting this process's environment and streams.
	// Killed (and reaped) on destruction if still running.
	class FChildProcess
	{
	public:
		FChildProcess() = default;
		~FChildProcess();
		FChildProcess(const FChildProcess&) = delete;
		FChildProcess& operator=(const FChildProcess&) = delete;

		bool Start(const std::string& Program, const std::vector<std::string>& Arguments, std::string& OutError);
		bool IsRunning();
		// The exit code, or -1 when it did not end within TimeoutMs (or ended by a signal).
		int Wait(int TimeoutMs);
		// Ends it at once, as a crash would: no clean-up runs in the child.
		void Kill();

	private:
		intptr_t Handle = -1;
		int ExitCode = -1;
		bool bReaped = false;
	};
}
