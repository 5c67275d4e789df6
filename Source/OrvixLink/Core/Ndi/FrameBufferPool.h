#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvix
{
	// A published picture's bytes, shared read-only by whoever shows it: handed on, never copied.
	using FOrvixFrameBytes = std::shared_ptr<const std::vector<uint8_t>>;

	// Frame storage that comes back when its last holder lets go (the card's upload on the
	// rendering side, a viewer), so a steady stream allocates nothing. A buffer may outlive the
	// pool; it is then simply freed.
	class FFrameBufferPool
	{
	public:
		FFrameBufferPool();

		// A buffer of Size bytes for the caller alone; its contents are whatever a returned
		// buffer last held. Any thread.
		std::shared_ptr<std::vector<uint8_t>> Take(size_t Size);

		// At most this many buffers wait for reuse; more are freed.
		static constexpr size_t MaxKept = 4;

	private:
		struct FShelf
		{
			std::mutex Lock;
			std::vector<std::unique_ptr<std::vector<uint8_t>>> Kept;
			void Give(std::vector<uint8_t>* Buffer);
		};
		// Shared with every buffer handed out, whose release may come after the pool is gone.
		std::shared_ptr<FShelf> Shelf;
	};
}
