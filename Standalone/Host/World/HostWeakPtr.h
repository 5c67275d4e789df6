#pragma once

#include "Core/World/WeakRef.h"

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

	// A core weak reference to the logic an actor owns (its GetLogic()), empty once the actor is gone.
	template <typename TLogic, typename TActor>
	TOrvixWeakRef<TLogic> MakeLogicWeakRef(const std::shared_ptr<TActor>& Actor)
	{
		class FLogicWeakTarget final : public IOrvixWeakTarget<TLogic>
		{
		public:
			explicit FLogicWeakTarget(std::weak_ptr<TActor> InActor) : Held(std::move(InActor)) {}

			TLogic* Resolve() const override
			{
				TActor* Live = ResolveLive(Held);
				return Live ? &Live->GetLogic() : nullptr;
			}

		private:
			std::weak_ptr<TActor> Held;
		};
		return TOrvixWeakRef<TLogic>(std::make_shared<FLogicWeakTarget>(Actor));
	}
}
