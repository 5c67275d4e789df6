/*
 * Opens a UDP socket, optionally with address reuse, binds it on every local IPv4 address at the
 * requested port and records the port actually bound. At the first failing step it fills Error and
 * stops. The destructor closes the socket whenever one was opened, even if a later step failed.
 */
#include "Support/ExclusiveUdpPort.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvix
{
	FExclusiveUdpPort::FExclusiveUdpPort(int32_t Port, EUdpPortSharing Sharing)
	{
		const int Fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		if (Fd < 0)
		{
			Error = std::string("socket failed: ") + std::strerror(errno);
			return;
		}
		Handle = Fd;
		// Without SO_REUSEADDR, no other socket on this system may bind the port.
		const int Enable = 1;
		if (Sharing == EUdpPortSharing::ReuseAddress && ::setsockopt(Fd, SOL_SOCKET, SO_REUSEADDR, &Enable, sizeof(Enable)) != 0)
		{
			Error = std::string("setsockopt(SO_REUSEADDR) failed: ") + std::strerror(errno);
			return;
		}
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_ANY);
		Address.sin_port = htons(static_cast<uint16_t>(Port));
		socklen_t Size = sizeof(Address);
		if (::bind(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0 ||
			::getsockname(Fd, reinterpret_cast<sockaddr*>(&Address), &Size) != 0)
		{
			Error = std::string("bind failed: ") + std::strerror(errno);
			return;
		}
		// The port is read back through getsockname, so a requested port of 0 yields the free port
		// the system chose.
		BoundPort = ntohs(Address.sin_port);
	}

	FExclusiveUdpPort::~FExclusiveUdpPort()
	{
		if (Handle >= 0)
		{
			::close(static_cast<int>(Handle));
		}
	}
}
