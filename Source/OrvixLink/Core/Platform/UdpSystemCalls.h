#pragma once

#include <cstdint>
#include <string>

namespace Orvix
{
	struct FUdpReceiveBatch;
}

// The few socket calls that differ between POSIX and Winsock; FUdpSocket holds the rest once.
// Handles are the system's socket as an integer; InvalidSocketHandle when none.
namespace Orvix::UdpSystemCalls
{
	inline constexpr intptr_t InvalidSocketHandle = -1;

	// Winsock needs one start-up per process; POSIX needs none.
	bool StartUp(std::string& OutError);
	intptr_t CreateSocket();
	void CloseSocket(intptr_t Handle);
	// "<What> failed: <the system's reason>" for the call that just failed.
	std::string LastErrorText(const char* What);

	// No other socket may bind the port while this one holds it, with or without address reuse.
	bool SetExclusiveUse(intptr_t Handle);
	bool SetNonBlocking(intptr_t Handle);
	bool SetBroadcast(intptr_t Handle);
	bool BindAny(intptr_t Handle, uint16_t Port);
	bool SetReceiveBuffer(intptr_t Handle, int32_t Wanted, int32_t& OutGranted);
	int32_t GetLocalPort(intptr_t Handle);
	// Asks the system to tell each read how many datagrams it has dropped so far; false where it cannot.
	bool CountDrops(intptr_t Handle);

	bool IsReadable(intptr_t Handle);
	// One datagram into Buffer: its size, or -1 when none waits or the read failed.
	int32_t ReceiveOne(intptr_t Handle, uint8_t* Buffer, int32_t BufferSize, uint32_t& OutSender);
	// Datagrams into Batch's slots From to From + Count - 1 in as few calls as the system allows;
	// how many were read (0 when none waits or the first read failed).
	int32_t ReceiveSome(intptr_t Handle, FUdpReceiveBatch& Batch, int32_t From, int32_t Count);
	// ReceiveSome for a system without a batched read: ReceiveOne until the socket runs dry.
	int32_t ReceiveOneByOne(intptr_t Handle, FUdpReceiveBatch& Batch, int32_t From, int32_t Count);

	// IPv4 address in host byte order from a dotted address or a host name.
	bool ResolveIpv4(const std::string& Host, uint32_t& OutAddress, std::string& OutError);
	bool SendTo(intptr_t Handle, uint32_t Address, uint16_t Port, const uint8_t* Data, int32_t Size);
}
