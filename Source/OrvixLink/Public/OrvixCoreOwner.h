#pragma once

#include <memory>

// An engine object's core side (the core's objects and the ports they use), owned through a
// deleter that each owner defines in its .cpp, where the type is complete: the engine's
// generated constructors then never need the type.
template <typename CoreType>
struct TOrvixCoreDeleter
{
	void operator()(CoreType* Core) const;
};

template <typename CoreType>
using TOrvixCoreOwner = std::unique_ptr<CoreType, TOrvixCoreDeleter<CoreType>>;

// In the owner's header: the core type, and that its deleter is defined in the owner's .cpp.
#define ORVIX_DECLARE_CORE_DELETER(CoreType)                                                                                               \
	struct CoreType;                                                                                                                       \
	template <>                                                                                                                            \
	void TOrvixCoreDeleter<CoreType>::operator()(CoreType* Core) const;

// In the owner's .cpp, after the core type.
#define ORVIX_DEFINE_CORE_DELETER(CoreType)                                                                                                \
	template <>                                                                                                                            \
	void TOrvixCoreDeleter<CoreType>::operator()(CoreType* Core) const                                                                     \
	{                                                                                                                                      \
		delete Core;                                                                                                                       \
	}
