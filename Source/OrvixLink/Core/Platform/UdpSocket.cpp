/*
 * Builds IPv4 UDP sockets on the per-system calls in UdpSystemCalls, so only those calls differ
 * between POSIX and Winsock. OpenReceiver and OpenSender both begin with OpenUnbound, which
 * creates the raw socket and wraps it at once. Any later option step that fails returns null, and
 * the wrapper's destructor then closes the handle. Reads go one datagram at a time through Recv,
 * or in bulk through ReceiveMany, which fills an FUdpReceiveBatch through ReceiveSome.
 * ReceiveOneByOne is ReceiveSome's fallback where the system has no batched read.
 */
#include "Core/Platform/UdpSocket.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSystemCalls.h"

#include <algorithm>

namespace Orvix
{
	namespace Calls = UdpSystemCalls;

	// Stops at the first ReceiveOne that returns -1, whether the socket is dry or the read failed.
	// Slots past the returned count keep whatever they held.
	int32_t UdpSystemCalls::ReceiveOneByOne(intptr_t Handle, FUdpReceiveBatch& Batch, int32_t From, int32_t Count)
	{
		int32_t Read = 0;
		while (Read < Count)
		{
			const int32_t Slot = From + Read;
			const int32_t Size = ReceiveOne(Handle, Batch.GetSlot(Slot), FUdpReceiveBatch::SlotBytes, Batch.SenderAddresses[Slot]);
			if (Size < 0)
			{
				break;
			}
			Batch.Sizes[Slot] = Size;
			++Read;
		}
		return Read;
	}

	// Also runs for a socket dropped by a failed step of OpenReceiver or OpenSender, so that
	// handle is closed too.
	FUdpSocket::~FUdpSocket()
	{
		Calls::CloseSocket(Handle);
	}

	std::unique_ptr<FUdpSocket> FUdpSocket::OpenUnbound(std::string& OutError)
	{
		if (!Calls::StartUp(OutError))
		{
			return nullptr;
		}
		const intptr_t Handle = Calls::CreateSocket();
		if (Handle == Calls::InvalidSocketHandle)
		{
			OutError = Calls::LastErrorText("socket");
			return nullptr;
		}
		// The constructor is private, so std::make_unique cannot reach it; new is called here
		// instead.
		std::unique_ptr<FUdpSocket> Socket(new FUdpSocket(Handle));
		return Socket;
	}

	std::unique_ptr<FUdpSocket> FUdpSocket::OpenReceiver(int32_t Port, int32_t ReceiveBufferBytes, std::string& OutError)
	{
		// Checked before the uint16_t cast used when binding, which would otherwise wrap: 65536
		// would become 0 and bind some free port.
		if (Port < 0 || Port > 65535)
		{
			OutError = Printf("port %d is outside 0 to 65535", Port);
			return nullptr;
		}
		std::unique_ptr<FUdpSocket> Socket = OpenUnbound(OutError);
		if (!Socket)
		{
			return nullptr;
		}
		const intptr_t Handle = Socket->Handle;

		// With address reuse a second program could share or take over the port, and the tracking
		// would silently go to one of them; the bind must fail loudly instead.
		if (!Calls::SetExclusiveUse(Handle))
		{
			OutError = Calls::LastErrorText("setsockopt(exclusive address use)");
			return nullptr;
		}
		if (!Calls::SetNonBlocking(Handle))
		{
			OutError = Calls::LastErrorText("non-blocking mode");
			return nullptr;
		}
		if (!Calls::BindAny(Handle, static_cast<uint16_t>(Port)))
		{
			OutError = Calls::LastErrorText("bind");
			return nullptr;
		}

		// Without it a flood's losses would look like a sender that went quiet.
		Calls::CountDrops(Handle);
		int32_t Granted = 0;
		// A refused or short buffer is only logged, and the socket is still returned. Linux
		// reports double the request, so an honoured ask for 1,000,000 bytes reads back as
		// 2,000,000 and passes.
		if (!Calls::SetReceiveBuffer(Handle, ReceiveBufferBytes, Granted) || Granted < ReceiveBufferBytes)
		{
			OrvixLog(LogOrvixLink, ELogVerbosity::Warning,
				Printf("UDP socket on port %d: asked for a %d byte receive buffer, got %d", Port, ReceiveBufferBytes, Granted));
		}
		Socket->GrantedReceiveBufferBytes = Granted;
		return Socket;
	}

	std::unique_ptr<FUdpSocket> FUdpSocket::OpenSender(std::string& OutError)
	{
		std::unique_ptr<FUdpSocket> Socket = OpenUnbound(OutError);
		if (!Socket)
		{
			return nullptr;
		}
		const intptr_t Handle = Socket->Handle;
		if (!Calls::SetBroadcast(Handle))
		{
			OutError = Calls::LastErrorText("setsockopt(broadcast)");
			return nullptr;
		}
		return Socket;
	}

	bool FUdpSocket::HasPendingData() const
	{
		return Calls::IsReadable(Handle);
	}

	bool FUdpSocket::Recv(uint8_t* Buffer, int32_t BufferSize, int32_t& OutBytesRead)
	{
		uint32_t Sender = 0;
		return Recv(Buffer, BufferSize, OutBytesRead, Sender);
	}

	bool FUdpSocket::Recv(uint8_t* Buffer, int32_t BufferSize, int32_t& OutBytesRead, uint32_t& OutSender)
	{
		const int32_t Read = Calls::ReceiveOne(Handle, Buffer, BufferSize, OutSender);
		// A -1 from ReceiveOne becomes 0 bytes with false.
		OutBytesRead = std::max(Read, 0);
		return Read >= 0;
	}

	int32_t FUdpSocket::ReceiveMany(FUdpReceiveBatch& Batch, int32_t MaxCount)
	{
		// Asking for 100 reads at most 32; a negative MaxCount reads nothing.
		const int32_t Wanted = std::clamp(MaxCount, 0, FUdpReceiveBatch::Capacity);
		int32_t Count = 0;
		while (Count < Wanted)
		{
			const int32_t Asked = Wanted - Count;
			// Count doubles as the first slot to fill, so each call writes after the datagrams
			// already read.
			const int32_t Read = Calls::ReceiveSome(Handle, Batch, Count, Asked);
			Count += std::max(Read, 0);
			// Fewer than asked: the socket ran dry (or failed), so another call would only say so.
			if (Read < Asked)
			{
				break;
			}
		}
		return Count;
	}

	bool FUdpSocket::SendTo(const std::string& Host, int32_t Port, const uint8_t* Data, int32_t Size, std::string& OutError)
	{
		uint32_t Address = 0;
		// The host is resolved again on every send.
		if (!Calls::ResolveIpv4(Host, Address, OutError))
		{
			return false;
		}
		if (!Calls::SendTo(Handle, Address, static_cast<uint16_t>(Port), Data, Size))
		{
			OutError = Calls::LastErrorText("sendto");
			return false;
		}
		return true;
	}

	int32_t FUdpSocket::GetLocalPort() const
	{
		// 0 when getsockname fails.
		return Calls::GetLocalPort(Handle);
	}
}
