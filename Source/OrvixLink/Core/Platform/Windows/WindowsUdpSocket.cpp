// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES

#include "Core/Platform/UdpSystemCalls.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"

#include "Core/Platform/Windows/WindowsSystemHeaders.h"

#include <mutex>

namespace Orvix::UdpSystemCalls
{
	namespace
	{
		// Handles travel as intptr_t in the shared interface; this turns one back into a Winsock
		// SOCKET.
		SOCKET AsSocket(intptr_t Handle)
		{
			return static_cast<SOCKET>(Handle);
		}
	}

	bool StartUp(std::string& OutError)
	{
		// One start-up per process before any call; never torn down.
		static std::once_flag Once;
		// The result of the single WSAStartup is kept, so after a failed start-up every later call
		// fails again with the same code, without retrying. WSAStartup returns its error directly.
		static int StartResult = 0;
		std::call_once(Once, [] {
			WSADATA Data;
			StartResult = WSAStartup(MAKEWORD(2, 2), &Data);
		});
		if (StartResult != 0)
		{
			OutError = Printf("WSAStartup failed: error %d", StartResult);
			return false;
		}
		return true;
	}

	// An IPv4 UDP socket. INVALID_SOCKET becomes the shared InvalidSocketHandle, so callers test
	// one value.
	intptr_t CreateSocket()
	{
		const SOCKET Sock = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		return Sock == INVALID_SOCKET ? InvalidSocketHandle : static_cast<intptr_t>(Sock);
	}

	void CloseSocket(intptr_t Handle)
	{
		::closesocket(AsSocket(Handle));
	}

	// Reads Winsock's last error for the calling thread, so it belongs right after the failed
	// call, before another Winsock call replaces it.
	std::string LastErrorText(const char* What)
	{
		return Printf("%s failed: Winsock error %d", What, WSAGetLastError());
	}

	bool SetExclusiveUse(intptr_t Handle)
	{
		// Without it a later socket asking for SO_REUSEADDR could take the port over.
		const BOOL Enable = TRUE;
		return ::setsockopt(AsSocket(Handle), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&Enable), sizeof(Enable)) == 0;
	}

	bool SetNonBlocking(intptr_t Handle)
	{
		u_long NonBlocking = 1;
		return ::ioctlsocket(AsSocket(Handle), FIONBIO, &NonBlocking) == 0;
	}

	bool SetBroadcast(intptr_t Handle)
	{
		const BOOL Enable = TRUE;
		return ::setsockopt(AsSocket(Handle), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&Enable), sizeof(Enable)) == 0;
	}

	// Binds to all IPv4 interfaces; Port is in host order and converted here. Port 0 leaves the
	// choice to the system, and GetLocalPort reads it back.
	bool BindAny(intptr_t Handle, uint16_t Port)
	{
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_ANY);
		Address.sin_port = htons(Port);
		return ::bind(AsSocket(Handle), reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) == 0;
	}

	// The system may grant a size other than the one asked for, so the value is read back.
	// OutGranted is 0 when that read fails, and true needs both the set and the read to succeed.
	bool SetReceiveBuffer(intptr_t Handle, int32_t Wanted, int32_t& OutGranted)
	{
		const int WantedBytes = Wanted;
		int Granted = 0;
		int GrantedSize = sizeof(Granted);
		const bool bSet =
			::setsockopt(AsSocket(Handle), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&WantedBytes), sizeof(WantedBytes)) == 0;
		const bool bRead = ::getsockopt(AsSocket(Handle), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&Granted), &GrantedSize) == 0;
		OutGranted = bRead ? Granted : 0;
		return bSet && bRead;
	}

	// No drop count is offered here: false for every socket.
	bool CountDrops(intptr_t)
	{
		return false;
	}

	// The bound port in host order, or 0 when getsockname fails.
	int32_t GetLocalPort(intptr_t Handle)
	{
		sockaddr_in Address{};
		int Size = sizeof(Address);
		if (::getsockname(AsSocket(Handle), reinterpret_cast<sockaddr*>(&Address), &Size) != 0)
		{
			return 0;
		}
		return ntohs(Address.sin_port);
	}

	bool IsReadable(intptr_t Handle)
	{
		// Not FIONREAD: it counts bytes, so a waiting empty datagram would read as nothing waiting.
		WSAPOLLFD Entry{};
		Entry.fd = AsSocket(Handle);
		Entry.events = POLLRDNORM;
		// Timeout 0: the poll only looks and never waits.
		return ::WSAPoll(&Entry, 1, 0) > 0 && (Entry.revents & POLLRDNORM) != 0;
	}

	// Returns the bytes read, BufferSize for a datagram that did not fit, or -1 on any other
	// failure, a would-block on a non-blocking socket included. OutSender is the sender's IPv4
	// address in host order.
	int32_t ReceiveOne(intptr_t Handle, uint8_t* Buffer, int32_t BufferSize, uint32_t& OutSender)
	{
		sockaddr_in From{};
		int FromSize = sizeof(From);
		const int Read =
			::recvfrom(AsSocket(Handle), reinterpret_cast<char*>(Buffer), BufferSize, 0, reinterpret_cast<sockaddr*>(&From), &FromSize);
		OutSender = ntohl(From.sin_addr.s_addr);
		if (Read == SOCKET_ERROR && WSAGetLastError() == WSAEMSGSIZE)
		{
			// Winsock fails a datagram longer than the buffer after filling it; POSIX cuts it.
			return BufferSize;
		}
		return Read == SOCKET_ERROR ? -1 : Read;
	}

	int32_t ReceiveSome(intptr_t Handle, FUdpReceiveBatch& Batch, int32_t From, int32_t Count)
	{
		// Winsock has no batched read; reading until it would block still needs no readiness call.
		return ReceiveOneByOne(Handle, Batch, From, Count);
	}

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
			OutError = Printf("cannot resolve host '%s': Winsock error %d", Host.c_str(), Result);
			return false;
		}
		OutAddress = ntohl(reinterpret_cast<sockaddr_in*>(Found->ai_addr)->sin_addr.s_addr);
		freeaddrinfo(Found);
		return true;
	}

	// Address and port are in host order. Returns true only when the whole datagram went out.
	bool SendTo(intptr_t Handle, uint32_t Address, uint16_t Port, const uint8_t* Data, int32_t Size)
	{
		sockaddr_in To{};
		To.sin_family = AF_INET;
		To.sin_addr.s_addr = htonl(Address);
		To.sin_port = htons(Port);
		const int Sent =
			::sendto(AsSocket(Handle), reinterpret_cast<const char*>(Data), Size, 0, reinterpret_cast<const sockaddr*>(&To), sizeof(To));
		return Sent == Size;
	}
}

#endif
