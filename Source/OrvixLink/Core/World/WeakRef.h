#pragma once

#include <memory>
#include <utility>

namespace Orvix
{
	// The host's weak reference to one object (Unreal: a TWeakObjectPtr): null once it is gone.
	template <typename T>
	class IOrvixWeakTarget
	{
	public:
		IOrvixWeakTarget() = default;
		virtual ~IOrvixWeakTarget() = default;
		IOrvixWeakTarget(const IOrvixWeakTarget&) = delete;
		IOrvixWeakTarget& operator=(const IOrvixWeakTarget&) = delete;

		virtual T* Resolve() const = 0;
	};

	// A weak reference the core can hold: empty at construction, reads empty once its object is gone.
	template <typename T>
	class TOrvixWeakRef
	{
	public:
		TOrvixWeakRef() = default;
		// Shared: copies of one reference share the host's handle, which owns nothing of the object.
		explicit TOrvixWeakRef(std::shared_ptr<const IOrvixWeakTarget<T>> InTarget) : Target(std::move(InTarget)) {}

		T* Get() const { return Target ? Target->Resolve() : nullptr; }
		bool IsValid() const { return Get() != nullptr; }
		void Reset() { Target.reset(); }

	private:
		std::shared_ptr<const IOrvixWeakTarget<T>> Target;
	};
}
