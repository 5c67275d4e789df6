// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || !ORVIX_WINDOWS_SOURCES

#include "Core/Platform/UdpSystemCalls.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvix::UdpSystemCalls
{
	namespace
	{
		// A handle is carried as intptr_t so one type fits both a POSIX descriptor and a Winsock
		// socket; here it narrows back to the int descriptor.
		int AsFd(intptr_t Handle)
		{
			return static_cast<int>(Handle);
		}
	}

	bool StartUp(std::string&)
	{
		return true;
	}

	intptr_t CreateSocket()
	{
		// A failed socket call maps to InvalidSocketHandle, the one value OpenUnbound tests for.
		const int Fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		return Fd < 0 ? InvalidSocketHandle : Fd;
	}

	void CloseSocket(intptr_t Handle)
	{
		::close(AsFd(Handle));
	}

	std::string LastErrorText(const char* What)
	{
		// Must follow the failing call at once, before anything else can change errno.
		return Printf("%s failed: %s", What, std::strerror(errno));
	}

	bool SetExclusiveUse(intptr_t)
	{
		// A socket without SO_REUSEADDR shares its port with no one: nothing to ask for.
		return true;
	}

	bool SetNonBlocking(intptr_t Handle)
	{
		// Reads the current flags and ORs in O_NONBLOCK, so the descriptor keeps the flags it
		// already had.
		const int Flags = ::fcntl(AsFd(Handle), F_GETFL, 0);
		return Flags >= 0 && ::fcntl(AsFd(Handle), F_SETFL, Flags | O_NONBLOCK) == 0;
	}

	bool SetBroadcast(intptr_t Handle)
	{
		const int Enable = 1;
		return ::setsockopt(AsFd(Handle), SOL_SOCKET, SO_BROADCAST, &Enable, sizeof(Enable)) == 0;
	}

	bool BindAny(intptr_t Handle, uint16_t Port)
	{
		// Binds on every local interface. Port 0 lets the system choose, and GetLocalPort then
		// reports its choice.
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_ANY);
		Address.sin_port = htons(Port);
		return ::bind(AsFd(Handle), reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) == 0;
	}

	bool SetReceiveBuffer(intptr_t Handle, int32_t Wanted, int32_t& OutGranted)
	{
		const int WantedBytes = Wanted;
		int Granted = 0;
		socklen_t GrantedSize = sizeof(Granted);
		// Both calls always run. OutGranted is what the kernel reports even when the set was
		// refused, and 0 only when the read-back fails.
		const bool bSet = ::setsockopt(AsFd(Handle), SOL_SOCKET, SO_RCVBUF, &WantedBytes, sizeof(WantedBytes)) == 0;
		const bool bRead = ::getsockopt(AsFd(Handle), SOL_SOCKET, SO_RCVBUF, &Granted, &GrantedSize) == 0;
		OutGranted = bRead ? Granted : 0;
		return bSet && bRead;
	}

	// Where SO_RXQ_OVFL exists, the kernel attaches its drop counter to each datagram. Elsewhere
	// this returns false, and a batch's SystemDropCount stays -1.
	bool CountDrops(intptr_t Handle)
	{
#if defined(SO_RXQ_OVFL)
		const int Enable = 1;
		return ::setsockopt(AsFd(Handle), SOL_SOCKET, SO_RXQ_OVFL, &Enable, sizeof(Enable)) == 0;
#else
		(void)Handle;
		return false;
#endif
	}

	int32_t GetLocalPort(intptr_t Handle)
	{
		sockaddr_in Address{};
		socklen_t Size = sizeof(Address);
		if (::getsockname(AsFd(Handle), reinterpret_cast<sockaddr*>(&Address), &Size) != 0)
		{
			return 0;
		}
		return ntohs(Address.sin_port);
	}

	bool IsReadable(intptr_t Handle)
	{
		// Not FIONREAD: it gives the size of the first datagram only, so an empty datagram at the
		// head of the queue would hide every datagram behind it for good.
		pollfd Entry{};
		Entry.fd = AsFd(Handle);
		Entry.events = POLLIN;
		// A timeout of 0 makes poll only look, never wait.
		return ::poll(&Entry, 1, 0) > 0 && (Entry.revents & POLLIN) != 0;
	}

	int32_t ReceiveOne(intptr_t Handle, uint8_t* Buffer, int32_t BufferSize, uint32_t& OutSender)
	{
		sockaddr_in From{};
		socklen_t FromSize = sizeof(From);
		// MSG_DONTWAIT keeps this read from blocking even apart from O_NONBLOCK. When nothing is
		// waiting, recvfrom returns -1.
		const ssize_t Read =
			::recvfrom(AsFd(Handle), Buffer, static_cast<size_t>(BufferSize), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&From), &FromSize);
		// From starts zeroed, so a failed read reports sender 0.
		OutSender = ntohl(From.sin_addr.s_addr);
		return Read < 0 ? -1 : static_cast<int32_t>(Read);
	}

#if defined(__linux__)
	int32_t ReceiveSome(intptr_t Handle, FUdpReceiveBatch& Batch, int32_t From, int32_t Count)
	{
		// One system call for the whole batch; the kernel keeps the arrival order.
		mmsghdr Messages[FUdpReceiveBatch::Capacity];
		iovec Vectors[FUdpReceiveBatch::Capacity];
		sockaddr_in Senders[FUdpReceiveBatch::Capacity];
		// Room for the drop count the system adds to each datagram (SO_RXQ_OVFL).
		alignas(cmsghdr) char Controls[FUdpReceiveBatch::Capacity][CMSG_SPACE(sizeof(uint32_t))];
		// Only the first Count entries are set up. From + Count must stay within Capacity, which
		// ReceiveMany ensures by clamping.
		for (int32_t Index = 0; Index < Count; ++Index)
		{
			Vectors[Index].iov_base = Batch.GetSlot(From + Index);
			// A datagram longer than SlotBytes is cut to 512 bytes, the cut that FUdpReceiveBatch
			// describes.
			Vectors[Index].iov_len = FUdpReceiveBatch::SlotBytes;
			Messages[Index] = mmsghdr{};
			Messages[Index].msg_hdr.msg_name = &Senders[Index];
			// The kernel overwrites msg_namelen and msg_controllen, so both are set again on every
			// call.
			Messages[Index].msg_hdr.msg_namelen = sizeof(sockaddr_in);
			Messages[Index].msg_hdr.msg_iov = &Vectors[Index];
			Messages[Index].msg_hdr.msg_iovlen = 1;
			Messages[Index].msg_hdr.msg_control = Controls[Index];
			Messages[Index].msg_hdr.msg_controllen = sizeof(Controls[Index]);
		}
		// A null timeout together with MSG_DONTWAIT reads only the datagrams already queued, up to
		// Count. The result is their number, or -1 when none wait.
		const int Read = ::recvmmsg(AsFd(Handle), Messages, static_cast<unsigned int>(Count), MSG_DONTWAIT, nullptr);
		for (int Index = 0; Index < Read; ++Index)
		{
			Batch.Sizes[From + Index] = static_cast<int32_t>(Messages[Index].msg_len);
			Batch.SenderAddresses[From + Index] = ntohl(Senders[Index].sin_addr.s_addr);
			for (cmsghdr* Control = CMSG_FIRSTHDR(&Messages[Index].msg_hdr); Control;
				 Control = CMSG_NXTHDR(&Messages[Index].msg_hdr, Control))
			{
				if (Control->cmsg_level == SOL_SOCKET && Control->cmsg_type == SO_RXQ_OVFL)
				{
					uint32_t Dropped = 0;
					std::memcpy(&Dropped, CMSG_DATA(Control), sizeof(Dropped));
					// The value is a running total, so the last datagram carrying it wins.
					// Datagrams without the control message leave the count as it was.
					Batch.SystemDropCount = Dropped;
				}
			}
		}
		// Maps -1 to 0, as ReceiveSome promises.
		return Read < 0 ? 0 : Read;
	}
#else
	// Without recvmmsg, the generic loop reads one datagram per call.
	int32_t ReceiveSome(intptr_t Handle, FUdpReceiveBatch& Batch, int32_t From, int32_t Count)
	{
		return ReceiveOneByOne(Handle, Batch, From, Count);
	}
#endif

	bool ResolveIpv4(const std::string& Host, uint32_t& OutAddress, std::string& OutError)
	{
		in_addr Parsed{};
		if (inet_pton(AF_INET, Host.c_str(), &Parsed) == 1)
		{
			OutAddress = ntohl(Parsed.s_addr);
			return true;
		}
		addrinfo Hints{};
		Hints.ai_family = AF_INET;
		Hints.ai_socktype = SOCK_DGRAM;
		addrinfo* Found = nullptr;
		const int Result = getaddrinfo(Host.c_str(), nullptr, &Hints, &Found);
		if (Result != 0 || Found == nullptr)
		{
			OutError = Printf("cannot resolve host '%s': %s", Host.c_str(), gai_strerror(Result));
			return false;
		}
		// Only the first result is used. Its address is copied before freeaddrinfo releases the
		// list.
		OutAddress = ntohl(reinterpret_cast<sockaddr_in*>(Found->ai_addr)->sin_addr.s_addr);
		freeaddrinfo(Found);
		return true;
	}

	bool SendTo(intptr_t Handle, uint32_t Address, uint16_t Port, const uint8_t* Data, int32_t Size)
	{
		sockaddr_in To{};
		To.sin_family = AF_INET;
		To.sin_addr.s_addr = htonl(Address);
		To.sin_port = htons(Port);
		const ssize_t Sent = ::sendto(AsFd(Handle), Data, static_cast<size_t>(Size), 0, reinterpret_cast<const sockaddr*>(&To), sizeof(To));
		// A partial send counts as a failure.
		return Sent == Size;
	}
}

#endif
