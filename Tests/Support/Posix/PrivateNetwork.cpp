/*
 * Runs a test body in a forked child that first enters a network namespace of its own, brings its
 * loopback up and routes every address through it. The child reports over a pipe and through its
 * exit code. Exit 0 means the body held, 1 means it failed with the text written, and 3 means no
 * namespace could be made. The parent reads the pipe to its end, reaps the child and turns the
 * status and text into an FPrivateNetworkRun.
 */
#include "Support/PrivateNetwork.h"

#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvix::Testing
{
	namespace
	{
		// Exit codes of the child, beside the body's own 0 (held) and 1 (failed).
		constexpr int NoNamespaceExit = 3;

		// Reads errno when called, so it must come straight after the failing call.
		std::string SystemError(const char* What)
		{
			return std::string(What) + ": " + std::strerror(errno);
		}

		// Root makes the namespace directly; anyone else through a user namespace, where it
		// holds the network rights of that namespace only.
		std::string EnterPrivateNetwork()
		{
			if (::unshare(CLONE_NEWNET) == 0)
			{
				return {};
			}
			// The first failure's text is kept before the second unshare overwrites errno, so a
			// double failure reports both reasons.
			const std::string AsRoot = SystemError("unshare(CLONE_NEWNET)");
			if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0)
			{
				return {};
			}
			return AsRoot + "; " + SystemError("unshare(CLONE_NEWUSER | CLONE_NEWNET)");
		}

		std::string RouteEverythingToLoopback()
		{
			const int Fd = ::socket(AF_INET, SOCK_DGRAM, 0);
			if (Fd < 0)
			{
				return SystemError("socket");
			}
			std::string Error;
			ifreq Interface{};
			// The name is copied with at most IFNAMSIZ - 1 bytes into a zeroed ifreq, so it stays
			// terminated.
			std::strncpy(Interface.ifr_name, "lo", IFNAMSIZ - 1);
			Interface.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
			if (::ioctl(Fd, SIOCSIFFLAGS, &Interface) != 0)
			{
				Error = SystemError("bringing the loopback up");
			}
			else
			{
				// A default route through the loopback gives a broadcast somewhere to go.
				rtentry Route{};
				reinterpret_cast<sockaddr_in*>(&Route.rt_dst)->sin_family = AF_INET;
				reinterpret_cast<sockaddr_in*>(&Route.rt_genmask)->sin_family = AF_INET;
				// A writable array, because rt_dev is a non-const char pointer; it lives until
				// after the ioctl.
				char Device[] = "lo";
				Route.rt_dev = Device;
				Route.rt_flags = RTF_UP;
				if (::ioctl(Fd, SIOCADDRT, &Route) != 0)
				{
					Error = SystemError("routing through the loopback");
				}
			}
			::close(Fd);
			return Error;
		}

		// Loops because write may take only part of the text; it gives up silently on an error or
		// a zero write, since the child has no other channel to report on.
		void WriteAll(int Fd, const std::string& Text)
		{
			size_t Done = 0;
			while (Done < Text.size())
			{
				const ssize_t Written = ::write(Fd, Text.data() + Done, Text.size() - Done);
				if (Written <= 0)
				{
					return;
				}
				Done += size_t(Written);
			}
		}

		// Reads until end-of-file or a real error, retrying reads interrupted by a signal;
		// end-of-file comes only once every write end of the pipe is closed.
		std::string ReadAll(int Fd)
		{
			std::string Text;
			char Buffer[512];
			ssize_t Read = 0;
			while ((Read = ::read(Fd, Buffer, sizeof(Buffer))) > 0 || (Read < 0 && errno == EINTR))
			{
				if (Read > 0)
				{
					Text.append(Buffer, size_t(Read));
				}
			}
			return Text;
		}

		// Ends with _exit, so the forked copy runs no exit handlers or destructors belonging to
		// the parent's state.
		[[noreturn]] void RunChild(int Fd, const std::function<std::string()>& Body)
		{
			std::string Error = EnterPrivateNetwork();
			if (Error.empty())
			{
				Error = RouteEverythingToLoopback();
			}
			if (!Error.empty())
			{
				WriteAll(Fd, "no private network namespace can be made here (" + Error + ")");
				::_exit(NoNamespaceExit);
			}
			// An empty return means the body held, giving exit 0; any text is the failure, giving
			// exit 1.
			const std::string Failure = Body();
			WriteAll(Fd, Failure);
			::_exit(Failure.empty() ? 0 : 1);
		}
	}

	FPrivateNetworkRun RunInPrivateNetwork(const std::function<std::string()>& Body)
	{
		FPrivateNetworkRun Run;
		int Pipe[2];
		// A pipe failure counts as a failed run, not a skip.
		if (::pipe(Pipe) != 0)
		{
			Run.bRan = true;
			Run.Failure = SystemError("pipe");
			return Run;
		}
		// Both processes hold both pipe ends after the fork. The parent must close its write end
		// before reading, or ReadAll would never see end-of-file.
		const pid_t Child = ::fork();
		if (Child == 0)
		{
			::close(Pipe[0]);
			// RunChild never returns, so the child cannot fall through into the parent's code.
			RunChild(Pipe[1], Body);
		}
		::close(Pipe[1]);
		if (Child < 0)
		{
			::close(Pipe[0]);
			Run.bRan = true;
			Run.Failure = SystemError("fork");
			return Run;
		}
		// The child ends by itself: the body's own waits are bounded.
		const std::string Text = ReadAll(Pipe[0]);
		::close(Pipe[0]);
		int Status = 0;
		// Retries the wait when a signal interrupts it.
		while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR)
		{
		}
		// The namespace could not be made: bRan stays false and the child's text becomes the skip
		// reason.
		if (WIFEXITED(Status) && WEXITSTATUS(Status) == NoNamespaceExit)
		{
			Run.SkipReason = Text;
			return Run;
		}
		Run.bRan = true;
		// A child killed by a signal, or one that exits non-zero without text, gets a message
		// carrying the raw wait status.
		if (!WIFEXITED(Status) || (WEXITSTATUS(Status) != 0 && Text.empty()))
		{
			Run.Failure = "the child in the private network ended abnormally (status " + std::to_string(Status) + ")";
		}
		else
		{
			Run.Failure = Text;
		}
		return Run;
	}
}
