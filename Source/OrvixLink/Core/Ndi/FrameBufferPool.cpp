#include "Core/Ndi/FrameBufferPool.h"

namespace Orvix
{
	FFrameBufferPool::FFrameBufferPool() : Shelf(std::make_shared<FShelf>())
	{
	}

	std::shared_ptr<std::vector<uint8_t>> FFrameBufferPool::Take(size_t Size)
	{
		std::unique_ptr<std::vector<uint8_t>> Buffer;
		{
			std::lock_guard<std::mutex> Guard(Shelf->Lock);
			// One of the right size first: its storage needs no growing and no zeroing.
			for (auto Kept = Shelf->Kept.begin(); Kept != Shelf->Kept.end(); ++Kept)
			{
				if ((*Kept)->size() == Size)
				{
					Buffer = std::move(*Kept);
					Shelf->Kept.erase(Kept);
					break;
				}
			}
			if (!Buffer && !Shelf->Kept.empty())
			{
				Buffer = std::move(Shelf->Kept.back());
				Shelf->Kept.pop_back();
			}
		}
		if (!Buffer)
		{
			Buffer = std::make_unique<std::vector<uint8_t>>();
		}
		Buffer->resize(Size);
		return std::shared_ptr<std::vector<uint8_t>>(
			Buffer.release(), [Shelf = Shelf](std::vector<uint8_t>* Returned) { Shelf->Give(Returned); });
	}

	void FFrameBufferPool::FShelf::Give(std::vector<uint8_t>* Buffer)
	{
		std::unique_ptr<std::vector<uint8_t>> Returned(Buffer);
		{
			std::lock_guard<std::mutex> Guard(Lock);
			if (Kept.size() < MaxKept)
			{
				Kept.push_back(std::move(Returned));
			}
		}
		// A buffer not kept is freed here, outside the lock.
	}
}
