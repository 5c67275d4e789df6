// Preloaded into every process of a test run (scripts/private-network.sh): refuses and records
// any send or connect to an address outside 127.0.0.0/8 and ::1 made in the run's own network.
// A network namespace a test makes for itself (a broadcast, the real NDI runtime) is let through.
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
	bool IsLoopback(const sockaddr* Address)
	{
		if (Address->sa_family == AF_INET)
		{
			const uint32_t Host = ntohl(reinterpret_cast<const sockaddr_in*>(Address)->sin_addr.s_addr);
			// 0.0.0.0 is this machine.
			return (Host >> 24) == 127 || Host == 0;
		}
		if (Address->sa_family == AF_INET6)
		{
			const in6_addr& Host = reinterpret_cast<const sockaddr_in6*>(Address)->sin6_addr;
			if (IN6_IS_ADDR_V4MAPPED(&Host))
			{
				return Host.s6_addr[12] == 127;
			}
			return IN6_IS_ADDR_LOOPBACK(&Host) || IN6_IS_ADDR_UNSPECIFIED(&Host);
		}
		// Local sockets, netlink and the like never leave the machine.
		return true;
	}

	// Only the run's own network is watched; one a test made inside it holds its traffic.
	bool InWatchedNetwork()
	{
		const char* Watched = std::getenv("ORVIX_SEND_GUARD_NETNS");
		if (Watched == nullptr || *Watched == '\0')
		{
			return true;
		}
		char Current[64] = {};
		const ssize_t Length = ::readlink("/proc/self/ns/net", Current, sizeof(Current) - 1);
		return Length <= 0 || std::strcmp(Current, Watched) == 0;
	}

	void Record(const char* Call, const sockaddr* Address)
	{
		char Text[INET6_ADDRSTRLEN] = "?";
		int Port = 0;
		if (Address->sa_family == AF_INET)
		{
			const auto* In = reinterpret_cast<const sockaddr_in*>(Address);
			::inet_ntop(AF_INET, &In->sin_addr, Text, sizeof(Text));
			Port = ntohs(In->sin_port);
		}
		else
		{
			const auto* In = reinterpret_cast<const sockaddr_in6*>(Address);
			::inet_ntop(AF_INET6, &In->sin6_addr, Text, sizeof(Text));
			Port = ntohs(In->sin6_port);
		}
		char Program[256] = "?";
		const ssize_t Length = ::readlink("/proc/self/exe", Program, sizeof(Program) - 1);
		Program[Length > 0 ? Length : 1] = '\0';
		char Line[512];
		const int LineLength =
			std::snprintf(Line, sizeof(Line), "stray %s to %s port %d from %s (pid %d)\n", Call, Text, Port, Program, int(::getpid()));
		std::fputs(Line, stderr);
		if (const char* LogPath = std::getenv("ORVIX_SEND_GUARD_LOG"))
		{
			const int Fd = ::open(LogPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
			if (Fd >= 0)
			{
				const ssize_t Ignored = ::write(Fd, Line, size_t(LineLength > 0 ? LineLength : 0));
				(void)Ignored;
				::close(Fd);
			}
		}
	}

	// True when the call may go on; otherwise it is recorded and refused as unreachable.
	bool Allowed(const char* Call, const sockaddr* Address)
	{
		if (Address == nullptr || IsLoopback(Address) || !InWatchedNetwork())
		{
			return true;
		}
		Record(Call, Address);
		errno = ENETUNREACH;
		return false;
	}

	template <typename FFunction>
	FFunction Next(const char* Name)
	{
		return reinterpret_cast<FFunction>(::dlsym(RTLD_NEXT, Name));
	}
}

extern "C"
{
	ssize_t sendto(int Fd, const void* Data, size_t Size, int Flags, const sockaddr* Address, socklen_t AddressSize)
	{
		static const auto Real = Next<ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t)>("sendto");
		return Allowed("sendto", Address) ? Real(Fd, Data, Size, Flags, Address, AddressSize) : -1;
	}

	ssize_t sendmsg(int Fd, const msghdr* Message, int Flags)
	{
		static const auto Real = Next<ssize_t (*)(int, const msghdr*, int)>("sendmsg");
		return Allowed("sendmsg", static_cast<const sockaddr*>(Message->msg_name)) ? Real(Fd, Message, Flags) : -1;
	}

	int sendmmsg(int Fd, mmsghdr* Messages, unsigned int Count, int Flags)
	{
		static const auto Real = Next<int (*)(int, mmsghdr*, unsigned int, int)>("sendmmsg");
		for (unsigned int Index = 0; Index < Count; ++Index)
		{
			if (!Allowed("sendmmsg", static_cast<const sockaddr*>(Messages[Index].msg_hdr.msg_name)))
			{
				return -1;
			}
		}
		return Real(Fd, Messages, Count, Flags);
	}

	int connect(int Fd, const sockaddr* Address, socklen_t AddressSize)
	{
		static const auto Real = Next<int (*)(int, const sockaddr*, socklen_t)>("connect");
		return Allowed("connect", Address) ? Real(Fd, Address, AddressSize) : -1;
	}
}
