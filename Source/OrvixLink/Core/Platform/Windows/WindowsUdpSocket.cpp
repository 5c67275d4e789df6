// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES

#include "Core/Platform/UdpSocket.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include "Core/Platform/Windows/WindowsSystemHeaders.h"

#include <mutex>

namespace Orvix
{
	namespace
	{
		// Winsock needs one start-up per process before any call; it is never torn down.
		bool StartWinsock(std::string& OutError)
		{
			static std::once_flag Once;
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

		std::string LastErrorText(const char* What)
		{
			return Printf("%s failed: Winsock error %d", What, WSAGetLastError());
		}

		SOCKET AsSocket(intptr_t Handle)
		{
			return static_cast<SOCKET>(Handle);
		}

		bool ResolveIpv4(const std::string& Host, int32_t Port, sockaddr_in& OutAddress, std::string& OutError)
		{
			ZeroMemory(&OutAddress, sizeof(OutAddress));
			OutAddress.sin_family = AF_INET;
			OutAddress.sin_port = htons(static_cast<u_short>(Port));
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
				OutError = Printf("cannot resolve host '%s': Winsock error %d", Host.c_str(), Result);
				return false;
			}
			OutAddress.sin_addr = reinterpret_cast<sockaddr_in*>(Found->ai_addr)->sin_addr;
			freeaddrinfo(Found);
			return true;
		}
	}

	FUdpSocket::~FUdpSocket()
	{
		::closesocket(AsSocket(Handle));
	}

	std::unique_ptr<FUdpSocket> FUdpSocket::OpenReceiver(int32_t Port, int32_t ReceiveBufferBytes, std::string& OutError)
	{
		if (Port < 0 || Port > 65535)
		{
			OutError = Printf("port %d is outside 0 to 65535", Port);
			return nullptr;
		}
		if (!StartWinsock(OutError))
		{
			return nullptr;
		}
		const SOCKET Sock = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		if (Sock == INVALID_SOCKET)
		{
			OutError = LastErrorText("socket");
			return nullptr;
		}
		std::unique_ptr<FUdpSocket> Socket(new FUdpSocket(static_cast<intptr_t>(Sock)));

		const BOOL Enable = TRUE;
		if (::setsockopt(Sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&Enable), sizeof(Enable)) != 0)
		{
			OutError = LastErrorText("setsockopt(SO_REUSEADDR)");
			return nullptr;
		}
		u_long NonBlocking = 1;
		if (::ioctlsocket(Sock, FIONBIO, &NonBlocking) != 0)
		{
			OutError = LastErrorText("ioctlsocket(FIONBIO)");
			return nullptr;
		}
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_ANY);
		Address.sin_port = htons(static_cast<u_short>(Port));
		if (::bind(Sock, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
		{
			OutError = LastErrorText("bind");
			return nullptr;
		}

		const int Wanted = ReceiveBufferBytes;
		int Granted = 0;
		int GrantedSize = sizeof(Granted);
		if (::setsockopt(Sock, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&Wanted), sizeof(Wanted)) != 0 ||
			::getsockopt(Sock, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&Granted), &GrantedSize) != 0 || Granted < Wanted)
		{
			OrvixLog(LogOrvixLink, ELogVerbosity::Warning,
				Printf("UDP socket on port %d: asked for a %d byte receive buffer, got %d", Port, Wanted, Granted));
		}
		return Socket;
	}

	std::unique_ptr<FUdpSocket> FUdpSocket::OpenSender(std::string& OutError)
	{
		if (!StartWinsock(OutError))
		{
			return nullptr;
		}
		const SOCKET Sock = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		if (Sock == INVALID_SOCKET)
		{
			OutError = LastErrorText("socket");
			return nullptr;
		}
		return std::unique_ptr<FUdpSocket>(new FUdpSocket(static_cast<intptr_t>(Sock)));
	}

	bool FUdpSocket::HasPendingData() const
	{
		// Not FIONREAD: it counts bytes, so a waiting empty datagram would read as nothing waiting.
		WSAPOLLFD Entry{};
		Entry.fd = AsSocket(Handle);
		Entry.events = POLLRDNORM;
		return ::WSAPoll(&Entry, 1, 0) > 0 && (Entry.revents & POLLRDNORM) != 0;
	}

	bool FUdpSocket::Recv(uint8_t* Buffer, int32_t BufferSize, int32_t& OutBytesRead)
	{
		const int Read = ::recv(AsSocket(Handle), reinterpret_cast<char*>(Buffer), BufferSize, 0);
		OutBytesRead = Read > 0 ? Read : 0;
		return Read >= 0;
	}

	bool FUdpSocket::SendTo(const std::string& Host, int32_t Port, const uint8_t* Data, int32_t Size, std::string& OutError)
	{
		sockaddr_in Address{};
		if (!ResolveIpv4(Host, Port, Address, OutError))
		{
			return false;
		}
		const int Sent = ::sendto(AsSocket(Handle), reinterpret_cast<const char*>(Data), Size, 0,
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
		int Size = sizeof(Address);
		if (::getsockname(AsSocket(Handle), reinterpret_cast<sockaddr*>(&Address), &Size) != 0)
		{
			return 0;
		}
		return ntohs(Address.sin_port);
	}
}

#endif
