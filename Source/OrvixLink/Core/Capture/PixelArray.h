#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Orvix
{
	// An allocator that leaves new elements uninitialised (TArray's SetNumUninitialized): a frame
	// array is overwritten row by row at once, so zeroing it first would double the rendering
	// thread's memory traffic.
	template <typename T>
	struct TDefaultInitAllocator : std::allocator<T>
	{
		template <typename U>
		struct rebind
		{
			using other = TDefaultInitAllocator<U>;
		};

		TDefaultInitAllocator() = default;
		template <typename U>
		constexpr TDefaultInitAllocator(const TDefaultInitAllocator<U>&) noexcept
		{
		}

		template <typename U>
		void construct(U* Pointer) noexcept
		{
			::new (static_cast<void*>(Pointer)) U;
		}
		template <typename U, typename... ArgTypes>
		void construct(U* Pointer, ArgTypes&&... Args)
		{
			::new (static_cast<void*>(Pointer)) U(std::forward<ArgTypes>(Args)...);
		}
	};

	// The bytes of one captured frame, owned by whoever holds it.
	using FOrvixPixelArray = std::vector<uint8_t, TDefaultInitAllocator<uint8_t>>;
}
