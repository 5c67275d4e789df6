#include "NdiStandIn/LoopbackSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace Orvix::NdiStandIn
{
	namespace
	{
		using FClock = std::chrono::steady_clock;

		void StartWinsock()
		{
			static std::once_flag Once;
			// call_once makes concurrent first calls start Winsock exactly once.
			std::call_once(Once, [] {
				WSADATA Data;
				::WSAStartup(MAKEWORD(2, 2), &Data);
			});
		}

		std::string ErrorText(const char* What)
		{
			// Reads the thread's last Winsock error, so it must run before another socket call
			// overwrites it.
			return std::string(What) + ": Winsock error " + std::to_string(::WSAGetLastError());
		}

		int RemainingMs(FClock::time_point Deadline)
		{
			const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - FClock::now()).count();
			// A past deadline becomes 0, which makes WSAPoll check once without waiting.
			return Left > 0 ? static_cast<int>(Left) : 0;
		}

		// Polls in slices when a stop flag is given, so a stop is seen within StopCheckMs.
		bool WaitFor(SOCKET Socket, short Events, int TimeoutMs, const std::atomic<bool>* Stop = nullptr)
		{
			const auto Deadline = FClock::now() + std::chrono::milliseconds(TimeoutMs);
			WSAPOLLFD Entry{Socket, Events, 0};
			for (;;)
			{
				if (Stop && Stop->load())
				{
					return false;
				}
				const int Left = RemainingMs(Deadline);
				const int Result = ::WSAPoll(&Entry, 1, Stop ? (std::min)(Left, StopCheckMs) : Left);
				// Any reported event counts, a hangup or error included; the send or recv that
				// follows then reports the failure.
				if (Result > 0)
				{
					return true;
				}
				// A poll that returns 0 before the deadline loops again. Example: a 250 ms wait in
				// 100 ms slices polls 100, 100, then 50 ms.
				if (Result < 0 || RemainingMs(Deadline) == 0)
				{
					return false;
				}
			}
		}

		sockaddr_in LoopbackAddress(uint16_t Port)
		{
			sockaddr_in Address{};
			Address.sin_family = AF_INET;
			Address.sin_port = htons(Port);
			// Bound to the loopback address only, so the socket is not reachable from other hosts.
			Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			return Address;
		}

		void SetNonBlocking(SOCKET Socket)
		{
			u_long On = 1;
			::ioctlsocket(Socket, FIONBIO, &On);
		}

		void SetNoDelay(SOCKET Socket)
		{
			const BOOL On = TRUE;
			::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&On), sizeof(On));
		}

		SOCKET AsSocket(intptr_t Handle)
		{
			return static_cast<SOCKET>(Handle);
		}

		int ChunkOf(size_t Size)
		{
			// send and recv take an int length, so one call moves at most 1 GiB and the loops call
			// again for the rest.
			return static_cast<int>((std::min)(Size, static_cast<size_t>(1) << 30));
		}
	}

	FLoopbackSocket::FLoopbackSocket(intptr_t InHandle) : Handle(InHandle)
	{
	}

	FLoopbackSocket::~FLoopbackSocket()
	{
		Close();
	}

	FLoopbackSocket::FLoopbackSocket(FLoopbackSocket&& Other) noexcept : Handle(Other.Handle)
	{
		Other.Handle = -1;
	}

	FLoopbackSocket& FLoopbackSocket::operator=(FLoopbackSocket&& Other) noexcept
	{
		if (this != &Other)
		{
			Close();
			Handle = Other.Handle;
			Other.Handle = -1;
		}
		return *this;
	}

	FLoopbackSocket FLoopbackSocket::Listen(uint16_t& OutPort, std::string& OutError)
	{
		StartWinsock();
		const SOCKET Socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
		if (Socket == INVALID_SOCKET)
		{
			OutError = ErrorText("socket");
			return FLoopbackSocket();
		}
		// Exclusive use: no other process may bind the same port and steal our receivers.
		const BOOL On = TRUE;
		::setsockopt(Socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&On), sizeof(On));
		// A full queue drops connections for a second; a burst of viewers must not wait for that.
		sockaddr_in Address = LoopbackAddress(0);
		int Length = sizeof(Address);
		// Port 0 lets the system choose; getsockname reads the chosen port back into Address.
		if (::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 || ::listen(Socket, SOMAXCONN) != 0 ||
			::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
		{
			OutError = ErrorText("listen on 127.0.0.1");
			::closesocket(Socket);
			return FLoopbackSocket();
		}
		SetNonBlocking(Socket);
		OutPort = ntohs(Address.sin_port);
		return FLoopbackSocket(static_cast<intptr_t>(Socket));
	}

	FLoopbackSocket FLoopbackSocket::Connect(uint16_t Port, int TimeoutMs, std::string& OutError, const std::atomic<bool>* Stop)
	{
		StartWinsock();
		const SOCKET Socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
		if (Socket == INVALID_SOCKET)
		{
			OutError = ErrorText("socket");
			return FLoopbackSocket();
		}
		SetNonBlocking(Socket);
		const sockaddr_in Address = LoopbackAddress(Port);
		// A non-blocking connect normally fails with WSAEWOULDBLOCK; writability then means it
		// finished, and SO_ERROR tells success from refusal.
		if (::connect(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
		{
			bool bConnected = false;
			if (::WSAGetLastError() == WSAEWOULDBLOCK && WaitFor(Socket, POLLWRNORM, TimeoutMs, Stop))
			{
				int Error = 0;
				int Length = sizeof(Error);
				::getsockopt(Socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&Error), &Length);
				bConnected = Error == 0;
			}
			if (!bConnected)
			{
				OutError = "connect to 127.0.0.1:" + std::to_string(Port) + " failed";
				::closesocket(Socket);
				return FLoopbackSocket();
			}
		}
		// TCP_NODELAY turns off Nagle's algorithm so small tally and hello messages go out at
		// once.
		SetNoDelay(Socket);
		return FLoopbackSocket(static_cast<intptr_t>(Socket));
	}

	bool FLoopbackSocket::IsOpen() const
	{
		return Handle != -1;
	}

	FLoopbackSocket FLoopbackSocket::Accept(int TimeoutMs)
	{
		if (!IsOpen() || !WaitFor(AsSocket(Handle), POLLRDNORM, TimeoutMs))
		{
			return FLoopbackSocket();
		}
		const SOCKET Client = ::accept(AsSocket(Handle), nullptr, nullptr);
		if (Client == INVALID_SOCKET)
		{
			return FLoopbackSocket();
		}
		// Set on the accepted socket itself so its sends and reads report WSAEWOULDBLOCK instead
		// of blocking.
		SetNonBlocking(Client);
		SetNoDelay(Client);
		return FLoopbackSocket(static_cast<intptr_t>(Client));
	}

	bool FLoopbackSocket::WaitReadable(int TimeoutMs)
	{
		return IsOpen() && WaitFor(AsSocket(Handle), POLLRDNORM, TimeoutMs);
	}

	ESocketResult FLoopbackSocket::SendAll(const void* Data, size_t Size, int TimeoutMs, const std::atomic<bool>* Stop)
	{
		const auto Deadline = FClock::now() + std::chrono::milliseconds(TimeoutMs);
		const char* Bytes = static_cast<const char*>(Data);
		while (Size > 0)
		{
			// The deadline covers the whole buffer, not each chunk; a timeout may leave part of it
			// already sent.
			const int Sent = ::send(AsSocket(Handle), Bytes, ChunkOf(Size), 0);
			if (Sent > 0)
			{
				Bytes += Sent;
				Size -= static_cast<size_t>(Sent);
				continue;
			}
			if (Sent == SOCKET_ERROR && ::WSAGetLastError() == WSAEWOULDBLOCK)
			{
				if (!WaitFor(AsSocket(Handle), POLLWRNORM, RemainingMs(Deadline), Stop))
				{
					return ESocketResult::TimedOut;
				}
				continue;
			}
			// Any other error counts as a closed connection.
			return ESocketResult::Closed;
		}
		return ESocketResult::Done;
	}

	ESocketResult FLoopbackSocket::ReceiveAll(void* Data, size_t Size, int TimeoutMs, const std::atomic<bool>* Stop)
	{
		const auto Deadline = FClock::now() + std::chrono::milliseconds(TimeoutMs);
		char* Bytes = static_cast<char*>(Data);
		bool bAnyArrived = false;
		while (Size > 0)
		{
			const int Received = ::recv(AsSocket(Handle), Bytes, ChunkOf(Size), 0);
			if (Received > 0)
			{
				bAnyArrived = true;
				Bytes += Received;
				Size -= static_cast<size_t>(Received);
				continue;
			}
			// recv returning 0 is an orderly close by the peer.
			if (Received == 0)
			{
				return ESocketResult::Closed;
			}
			if (::WSAGetLastError() == WSAEWOULDBLOCK)
			{
				if (!WaitFor(AsSocket(Handle), POLLRDNORM, RemainingMs(Deadline), Stop))
				{
					// A frame stalled halfway is a broken stream, not a quiet one.
					return bAnyArrived ? ESocketResult::Closed : ESocketResult::TimedOut;
				}
				continue;
			}
			return ESocketResult::Closed;
		}
		return ESocketResult::Done;
	}

	void FLoopbackSocket::Shutdown()
	{
		// Shutdown keeps the handle valid, so another thread still using it gets errors instead of
		// a closed handle; Close frees it.
		if (IsOpen())
		{
			::shutdown(AsSocket(Handle), SD_BOTH);
		}
	}

	void FLoopbackSocket::Close()
	{
		if (IsOpen())
		{
			::closesocket(AsSocket(Handle));
			Handle = -1;
		}
	}
}
