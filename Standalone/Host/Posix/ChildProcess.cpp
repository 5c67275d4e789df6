/*
 * Runs a program as a child process with posix_spawn and tracks it by its pid. IsRunning polls
 * with a non-blocking waitpid and reaps the child once it has ended; Wait repeats that every 5 ms
 * until a deadline; Kill sends SIGKILL and reaps at once. bReaped keeps a pid from being waited on
 * twice, and the destructor kills a child that has not been reaped.
 */
#include "Host/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Orvix::Host
{
	FChildProcess::~FChildProcess()
	{
		if (Handle > 0 && !bReaped)
		{
			Kill();
		}
	}

	bool FChildProcess::Start(const std::string& Program, const std::vector<std::string>& Arguments, std::string& OutError)
	{
		std::vector<char*> Argv;
		// argv[0] is the program path; posix_spawn, unlike posix_spawnp, does not search PATH for
		// it.
		Argv.push_back(const_cast<char*>(Program.c_str()));
		for (const std::string& Argument : Arguments)
		{
			Argv.push_back(const_cast<char*>(Argument.c_str()));
		}
		Argv.push_back(nullptr);
		pid_t Pid = 0;
		const int Error = ::posix_spawn(&Pid, Program.c_str(), nullptr, nullptr, Argv.data(), environ);
		if (Error != 0)
		{
			// posix_spawn returns its error number rather than setting errno.
			OutError = "cannot start " + Program + ": " + std::strerror(Error);
			return false;
		}
		Handle = Pid;
		bReaped = false;
		ExitCode = -1;
		return true;
	}

	bool FChildProcess::IsRunning()
	{
		if (Handle <= 0 || bReaped)
		{
			return false;
		}
		int Status = 0;
		const pid_t Result = ::waitpid(static_cast<pid_t>(Handle), &Status, WNOHANG);
		if (Result == static_cast<pid_t>(Handle))
		{
			bReaped = true;
			// A child ended by a signal reports -1.
			ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
			return false;
		}
		// A waitpid error (-1) also reads as not running, without reaping.
		return Result == 0;
	}

	int FChildProcess::Wait(int TimeoutMs)
	{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
		while (IsRunning())
		{
			if (std::chrono::steady_clock::now() >= Deadline)
			{
				// A timeout returns -1, the same value as a child killed by a signal.
				return -1;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return ExitCode;
	}

	void FChildProcess::Kill()
	{
		if (Handle > 0 && !bReaped)
		{
			::kill(static_cast<pid_t>(Handle), SIGKILL);
			int Status = 0;
			::waitpid(static_cast<pid_t>(Handle), &Status, 0);
			bReaped = true;
			ExitCode = -1;
		}
	}
}
