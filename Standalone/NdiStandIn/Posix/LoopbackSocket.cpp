/*
 * Posix implementation of FLoopbackSocket. Every descriptor is set nonblocking, and each wait goes
 * through WaitFor, a poll loop against a fixed deadline that checks an optional stop flag between
 * slices. SendAll and ReceiveAll retry partial transfers and EINTR, and on EAGAIN wait for
 * readiness; all waits in one call share a single deadline set on entry. Handle holds the
 * descriptor, or -1 once closed. Close resets it, so the destructor, a second Close and a
 * moved-from object do nothing.
 */
#include "NdiStandIn/LoopbackSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvix::NdiStandIn
{
	namespace
	{
		using FClock = std::chrono::steady_clock;

		// Truncates to whole milliseconds and clamps at zero. For example, 0.9 ms left gives 0, so
		// the next poll does not block.
		int RemainingMs(FClock::time_point Deadline)
		{
			const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - FClock::now()).count();
			return Left > 0 ? static_cast<int>(Left) : 0;
		}

		// Polls in slices when a stop flag is given, so a stop is seen within StopCheckMs.
		bool WaitFor(int Fd, short Events, int TimeoutMs, const std::atomic<bool>* Stop = nullptr)
		{
			// With a stop flag each poll lasts at most StopCheckMs, so a 2000 ms wait is up to 100
			// slices. A timeout of 0 polls once without blocking.
			const auto Deadline = FClock::now() + std::chrono::milliseconds(TimeoutMs);
			pollfd Entry{Fd, Events, 0};
			for (;;)
			{
				if (Stop && Stop->load())
				{
					return false;
				}
				const int Left = RemainingMs(Deadline);
				const int Result = ::poll(&Entry, 1, Stop ? (std::min)(Left, StopCheckMs) : Left);
				// poll also reports errors and hang-ups as ready, so the caller learns of a broken
				// connection from its next send or recv.
				if (Result > 0)
				{
					return true;
				}
				// EINTR restarts the slice. A zero result with time left only means a slice ended,
				// so the loop polls again.
				if ((Result < 0 && errno != EINTR) || RemainingMs(Deadline) == 0)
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
			Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			return Address;
		}

		void SetNonBlocking(int Fd)
		{
			::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL, 0) | O_NONBLOCK);
		}

		void SetNoDelay(int Fd)
		{
			const int On = 1;
			::setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
		}

		int Fd(intptr_t Handle)
		{
			return static_cast<int>(Handle);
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
		const int Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (Socket < 0)
		{
			OutError = std::string("socket: ") + std::strerror(errno);
			return FLoopbackSocket();
		}
		// A full queue drops connections for a second; a burst of viewers must not wait for that.
		sockaddr_in Address = LoopbackAddress(0);
		socklen_t Length = sizeof(Address);
		// Binding port 0 lets the system choose; getsockname then reads back the port it picked.
		if (::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 || ::listen(Socket, SOMAXCONN) != 0 ||
			::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
		{
			OutError = std::string("listen on 127.0.0.1: ") + std::strerror(errno);
			::close(Socket);
			return FLoopbackSocket();
		}
		// Nonblocking, so an accept after poll cannot hang if the waiting connection has gone
		// away.
		SetNonBlocking(Socket);
		OutPort = ntohs(Address.sin_port);
		return FLoopbackSocket(Socket);
	}

	FLoopbackSocket FLoopbackSocket::Connect(uint16_t Port, int TimeoutMs, std::string& OutError, const std::atomic<bool>* Stop)
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (Socket < 0)
		{
			OutError = std::string("socket: ") + std::strerror(errno);
			return FLoopbackSocket();
		}
		SetNonBlocking(Socket);
		const sockaddr_in Address = LoopbackAddress(Port);
		int Result = ::connect(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address));
		// A nonblocking connect normally returns EINPROGRESS, and its outcome is read from
		// SO_ERROR once the socket is writable. If the wait ends by timeout or stop, Error stays
		// ETIMEDOUT and the message says so.
		if (Result != 0 && errno == EINPROGRESS)
		{
			int Error = ETIMEDOUT;
			if (WaitFor(Socket, POLLOUT, TimeoutMs, Stop))
			{
				socklen_t Length = sizeof(Error);
				::getsockopt(Socket, SOL_SOCKET, SO_ERROR, &Error, &Length);
			}
			errno = Error;
			Result = Error == 0 ? 0 : -1;
		}
		if (Result != 0)
		{
			OutError = "connect to 127.0.0.1:" + std::to_string(Port) + ": " + std::strerror(errno);
			::close(Socket);
			return FLoopbackSocket();
		}
		// Disables Nagle's delay so small writes, such as headers and tally messages, go out at
		// once.
		SetNoDelay(Socket);
		return FLoopbackSocket(Socket);
	}

	bool FLoopbackSocket::IsOpen() const
	{
		return Handle >= 0;
	}

	FLoopbackSocket FLoopbackSocket::Accept(int TimeoutMs)
	{
		if (!IsOpen() || !WaitFor(Fd(Handle), POLLIN, TimeoutMs))
		{
			return FLoopbackSocket();
		}
		// SOCK_NONBLOCK gives the accepted socket the nonblocking behaviour SendAll and ReceiveAll
		// rely on. A failed accept looks the same as a timeout to the caller.
		const int Client = ::accept4(Fd(Handle), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
		if (Client < 0)
		{
			return FLoopbackSocket();
		}
		SetNoDelay(Client);
		return FLoopbackSocket(Client);
	}

	bool FLoopbackSocket::WaitReadable(int TimeoutMs)
	{
		return IsOpen() && WaitFor(Fd(Handle), POLLIN, TimeoutMs);
	}

	ESocketResult FLoopbackSocket::SendAll(const void* Data, size_t Size, int TimeoutMs, const std::atomic<bool>* Stop)
	{
		const auto Deadline = FClock::now() + std::chrono::milliseconds(TimeoutMs);
		const char* Bytes = static_cast<const char*>(Data);
		while (Size > 0)
		{
			// MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error, reported as Closed,
			// instead of a SIGPIPE that would end the process.
			const ssize_t Sent = ::send(Fd(Handle), Bytes, Size, MSG_NOSIGNAL);
			if (Sent > 0)
			{
				Bytes += Sent;
				Size -= static_cast<size_t>(Sent);
				continue;
			}
			if (Sent < 0 && errno == EINTR)
			{
				continue;
			}
			if (Sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
			{
				// A stop flag being set also ends the wait and is reported as TimedOut.
				if (!WaitFor(Fd(Handle), POLLOUT, RemainingMs(Deadline), Stop))
				{
					return ESocketResult::TimedOut;
				}
				continue;
			}
			// A zero-byte send or any other error counts as a broken connection.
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
			const ssize_t Received = ::recv(Fd(Handle), Bytes, Size, 0);
			if (Received > 0)
			{
				bAnyArrived = true;
				Bytes += Received;
				Size -= static_cast<size_t>(Received);
				continue;
			}
			// Zero bytes from recv is the peer's orderly close.
			if (Received == 0)
			{
				return ESocketResult::Closed;
			}
			if (errno == EINTR)
			{
				continue;
			}
			if (errno == EAGAIN || errno == EWOULDBLOCK)
			{
				if (!WaitFor(Fd(Handle), POLLIN, RemainingMs(Deadline), Stop))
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

	// SHUT_RDWR makes polls and reads in other threads return at once. The descriptor stays owned
	// here, so its number cannot be reused by another open until Close.
	void FLoopbackSocket::Shutdown()
	{
		if (IsOpen())
		{
			::shutdown(Fd(Handle), SHUT_RDWR);
		}
	}

	void FLoopbackSocket::Close()
	{
		if (IsOpen())
		{
			::close(Fd(Handle));
			// Marking the socket closed makes later calls, and the destructor, skip the
			// descriptor.
			Handle = -1;
		}
	}
}
