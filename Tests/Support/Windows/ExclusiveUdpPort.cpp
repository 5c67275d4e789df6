/*
 * Opens a UDP socket through Winsock and claims the requested port either shareably or
 * exclusively. It binds on every local IPv4 address and records the port actually bound. At the
 * first failing step it leaves a message in Error and stops.
 */
#include "Support/ExclusiveUdpPort.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace Orvix
{
	namespace
	{
		std::string WinsockErrorText(const char* What)
		{
			return std::string(What) + " failed: Winsock error " + std::to_string(WSAGetLastError());
		}
	}

	FExclusiveUdpPort::FExclusiveUdpPort(int32_t Port, EUdpPortSharing Sharing)
	{
		WSADATA Data;
		// Each successful startup is matched by one WSACleanup: here if the socket cannot be made,
		// otherwise in the destructor once Handle is set.
		if (WSAStartup(MAKEWORD(2, 2), &Data) != 0)
		{
			Error = "WSAStartup failed";
			return;
		}
		const SOCKET Sock = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		if (Sock == INVALID_SOCKET)
		{
			Error = WinsockErrorText("socket");
			WSACleanup();
			return;
		}
		Handle = static_cast<intptr_t>(Sock);
		const BOOL Enable = TRUE;
		// SO_EXCLUSIVEADDRUSE keeps other sockets off the port even when they ask for address
		// reuse.
		const int Option = Sharing == EUdpPortSharing::ReuseAddress ? SO_REUSEADDR : SO_EXCLUSIVEADDRUSE;
		if (::setsockopt(Sock, SOL_SOCKET, Option, reinterpret_cast<const char*>(&Enable), sizeof(Enable)) != 0)
		{
			Error = WinsockErrorText("setsockopt");
			return;
		}
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_ANY);
		Address.sin_port = htons(static_cast<u_short>(Port));
		// getsockname reads the bound port back, so a requested port of 0 reports the free port
		// Winsock chose.
		int Size = sizeof(Address);
		if (::bind(Sock, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0 ||
			::getsockname(Sock, reinterpret_cast<sockaddr*>(&Address), &Size) != 0)
		{
			Error = WinsockErrorText("bind");
			return;
		}
		BoundPort = ntohs(Address.sin_port);
	}

	FExclusiveUdpPort::~FExclusiveUdpPort()
	{
		if (Handle != -1)
		{
			::closesocket(static_cast<SOCKET>(Handle));
			WSACleanup();
		}
	}
}
