#pragma once

#include <memory>

namespace Orvix::Host
{
	// An actor reference that reads null once the actor is destroyed, as the engine's weak object
	// reference does (even while the world still holds the object).
	template <typename T>
	T* ResolveLive(const std::weak_ptr<T>& Weak)
	{
		const std::shared_ptr<T> Strong = Weak.lock();
		// The world keeps every live actor, so the pointer outlives this call.
		return Strong && !Strong->IsPendingKill() ? Strong.get() : nullptr;
	}
}
