#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Orvix
{
	// Room for the datagrams one ReceiveMany call reads: fixed slots, each with its size and sender.
	struct FUdpReceiveBatch
	{
		static constexpr int32_t Capacity = 32;
		// No valid tracking datagram is longer; a longer one arrives cut to this size.
		static constexpr int32_t SlotBytes = 512;

		uint8_t* GetSlot(int32_t Index) { return Storage + Index * SlotBytes; }
		const uint8_t* GetSlot(int32_t Index) const { return Storage + Index * SlotBytes; }

		// The socket's running count of datagrams the system dropped for want of buffer room, as of
		// the last read that told it; stays -1 where the system does not tell.
		int64_t SystemDropCount = -1;
		int32_t Sizes[Capacity] = {};
		uint32_t SenderAddresses[Capacity] = {}; // IPv4, host byte order (0x7F000001 is 127.0.0.1)
		uint8_t Storage[Capacity * SlotBytes] = {};
	};

	// A UDP socket on the operating system's sockets (POSIX or Winsock). Only the options the
	// tracking receiver and the tracking simulator need.
	class FUdpSocket
	{
	public:
		~FUdpSocket();
		FUdpSocket(const FUdpSocket&) = delete;
		FUdpSocket& operator=(const FUdpSocket&) = delete;

		// Bound to the IPv4 any address at Port (0 picks a free one) for this socket's use alone,
		// non-blocking, asking for ReceiveBufferBytes. A refused buffer size is only a warning in
		// LogOrvixLink. Null on failure, with the system's reason in OutError.
		static std::unique_ptr<FUdpSocket> OpenReceiver(int32_t Port, int32_t ReceiveBufferBytes, std::string& OutError);

		// An unbound socket for sending datagrams, allowed to send to broadcast addresses.
		static std::unique_ptr<FUdpSocket> OpenSender(std::string& OutError);

		// Whether a datagram is waiting; never blocks.
		bool HasPendingData() const;

		// Reads one datagram; false when none is waiting or the read fails. Never blocks.
		bool Recv(uint8_t* Buffer, int32_t BufferSize, int32_t& OutBytesRead);
		// The same, with the sender's IPv4 address (host byte order).
		bool Recv(uint8_t* Buffer, int32_t BufferSize, int32_t& OutBytesRead, uint32_t& OutSender);

		// Reads up to MaxCount (at most the batch's capacity) waiting datagrams in arrival order,
		// without asking first whether any wait. Returns how many; fewer than MaxCount means the
		// socket had no more, or a read failed. Never blocks.
		int32_t ReceiveMany(FUdpReceiveBatch& Batch, int32_t MaxCount);

		// Sends one datagram to an IPv4 address or host name; false with the reason on failure.
		bool SendTo(const std::string& Host, int32_t Port, const uint8_t* Data, int32_t Size, std::string& OutError);

		// The local port the socket is bound to, 0 if unknown.
		int32_t GetLocalPort() const;

		// The receive buffer the system granted a receiver, as it reports it (Linux doubles the
		// request); 0 for a sender or when it could not be read.
		int32_t GetReceiveBufferBytes() const { return GrantedReceiveBufferBytes; }

	private:
		explicit FUdpSocket(intptr_t InHandle) : Handle(InHandle) {}

		// The system's sockets started and a UDP socket made, not yet bound or configured.
		static std::unique_ptr<FUdpSocket> OpenUnbound(std::string& OutError);

		intptr_t Handle;
		int32_t GrantedReceiveBufferBytes = 0;
	};
}
