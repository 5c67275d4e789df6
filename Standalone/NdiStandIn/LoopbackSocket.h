#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvix::NdiStandIn
{
	inline constexpr int StopCheckMs = 20;

	enum class ESocketResult
	{
		Done,
		TimedOut,
		Closed, // the peer closed or the connection broke
	};

	// A TCP socket on 127.0.0.1 only. Every wait is bounded by its timeout and, where a stop flag
	// is given, ends within StopCheckMs of the flag being set; move-only, closes itself.
	class FLoopbackSocket
	{
	public:
		FLoopbackSocket() = default;
		~FLoopbackSocket();
		FLoopbackSocket(FLoopbackSocket&& Other) noexcept;
		FLoopbackSocket& operator=(FLoopbackSocket&& Other) noexcept;
		FLoopbackSocket(const FLoopbackSocket&) = delete;
		FLoopbackSocket& operator=(const FLoopbackSocket&) = delete;

		// Listens on 127.0.0.1 at a port the system picks; OutPort receives it.
		static FLoopbackSocket Listen(uint16_t& OutPort, std::string& OutError);
		static FLoopbackSocket Connect(uint16_t Port, int TimeoutMs, std::string& OutError, const std::atomic<bool>* Stop = nullptr);

		bool IsOpen() const;
		// An accepted connection, or a closed socket when none came within the time.
		FLoopbackSocket Accept(int TimeoutMs);
		// True when bytes (or the peer's close) are waiting.
		bool WaitReadable(int TimeoutMs);
		ESocketResult SendAll(const void* Data, size_t Size, int TimeoutMs, const std::atomic<bool>* Stop = nullptr);
		// Reads exactly Size bytes; TimedOut only when nothing at all arrived.
		ESocketResult ReceiveAll(void* Data, size_t Size, int TimeoutMs, const std::atomic<bool>* Stop = nullptr);
		// Wakes any thread blocked on this socket; the socket stays open until Close.
		void Shutdown();
		void Close();

	private:
		explicit FLoopbackSocket(intptr_t InHandle);
		intptr_t Handle = -1;
	};
}
