// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || !ORVIX_WINDOWS_SOURCES

#include "Core/Platform/UdpSocket.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvix
{
	namespace
	{
		std::string LastErrorText(const char* What)
		{
			return Printf("%s failed: %s", What, std::strerror(errno));
		}

		bool ResolveIpv4(const std::string& Host, int32_t Port, sockaddr_in& OutAddress, std::string& OutError)
		{
			std::memset(&OutAddress, 0, sizeof(OutAddress));
			OutAddress.sin_family = AF_INET;
			OutAddress.sin_port = htons(static_cast<uint16_t>(Port));
			if (inet_pton(AF_INET, Host.c_str(), &OutAddress.sin_addr) == 1)
			{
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
			OutAddress.sin_addr = reinterpret_cast<sockaddr_in*>(Found->ai_addr)->sin_addr;
			freeaddrinfo(Found);
			return true;
		}
	}

	FUdpSocket::~FUdpSocket()
	{
		::close(static_cast<int>(Handle));
	}

	std::unique_ptr<FUdpSocket> FUdpSocket::OpenReceiver(int32_t Port, int32_t ReceiveBufferBytes, std::string& OutError)
	{
		if (Port < 0 || Port > 65535)
		{
			OutError = Printf("port %d is outside 0 to 65535", Port);
			return nullptr;
		}
		const int Fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		if (Fd < 0)
		{
			OutError = LastErrorText("socket");
			return nullptr;
		}
		std::unique_ptr<FUdpSocket> Socket(new FUdpSocket(Fd));

		const int Enable = 1;
		if (::setsockopt(Fd, SOL_SOCKET, SO_REUSEADDR, &Enable, sizeof(Enable)) != 0)
		{
			OutError = LastErrorText("setsockopt(SO_REUSEADDR)");
			return nullptr;
		}
		const int Flags = ::fcntl(Fd, F_GETFL, 0);
		if (Flags < 0 || ::fcntl(Fd, F_SETFL, Flags | O_NONBLOCK) != 0)
		{
			OutError = LastErrorText("fcntl(O_NONBLOCK)");
			return nullptr;
		}
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_ANY);
		Address.sin_port = htons(static_cast<uint16_t>(Port));
		if (::bind(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
		{
			OutError = LastErrorText("bind");
			return nullptr;
		}

		const int Wanted = ReceiveBufferBytes;
		int Granted = 0;
		socklen_t GrantedSize = sizeof(Granted);
		if (::setsockopt(Fd, SOL_SOCKET, SO_RCVBUF, &Wanted, sizeof(Wanted)) != 0 ||
			::getsockopt(Fd, SOL_SOCKET, SO_RCVBUF, &Granted, &GrantedSize) != 0 || Granted < Wanted)
		{
			OrvixLog(LogOrvixLink, ELogVerbosity::Warning,
				Printf("UDP socket on port %d: asked for a %d byte receive buffer, got %d", Port, Wanted, Granted));
		}
		return Socket;
	}

	std::unique_ptr<FUdpSocket> FUdpSocket::OpenSender(std::string& OutError)
	{
		const int Fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		if (Fd < 0)
		{
			OutError = LastErrorText("socket");
			return nullptr;
		}
		return std::unique_ptr<FUdpSocket>(new FUdpSocket(Fd));
	}

	bool FUdpSocket::HasPendingData() const
	{
		// Not FIONREAD: it gives the size of the first datagram only, so an empty datagram at the
		// head of the queue would hide every datagram behind it for good.
		pollfd Entry{};
		Entry.fd = static_cast<int>(Handle);
		Entry.events = POLLIN;
		return ::poll(&Entry, 1, 0) > 0 && (Entry.revents & POLLIN) != 0;
	}

	bool FUdpSocket::Recv(uint8_t* Buffer, int32_t BufferSize, int32_t& OutBytesRead)
	{
		const ssize_t Read = ::recv(static_cast<int>(Handle), Buffer, static_cast<size_t>(BufferSize), 0);
		OutBytesRead = Read > 0 ? static_cast<int32_t>(Read) : 0;
		return Read >= 0;
	}

	bool FUdpSocket::SendTo(const std::string& Host, int32_t Port, const uint8_t* Data, int32_t Size, std::string& OutError)
	{
		sockaddr_in Address{};
		if (!ResolveIpv4(Host, Port, Address, OutError))
		{
			return false;
		}
		const ssize_t Sent = ::sendto(static_cast<int>(Handle), Data, static_cast<size_t>(Size), 0,
			reinterpret_cast<const sockaddr*>(&Address), sizeof(Address));
		if (Sent != Size)
		{
			OutError = LastErrorText("sendto");
			return false;
		}
		return true;
	}

	int32_t FUdpSocket::GetLocalPort() const
	{
		sockaddr_in Address{};
		socklen_t Size = sizeof(Address);
		if (::getsockname(static_cast<int>(Handle), reinterpret_cast<sockaddr*>(&Address), &Size) != 0)
		{
			return 0;
		}
		return ntohs(Address.sin_port);
	}
}

#endif
