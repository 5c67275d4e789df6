#pragma once

// Mirrors CoreUObject/Public/UObject/ObjectPtr.h, read in 5.1 and 5.5: a struct, tested for null
// through its conversion to T* (it has no operator bool of its own).
#if ORVIX_STANDIN_ENGINE_MINOR < 4
#include "UObject/Object.h"
#endif
template <typename T>
struct TObjectPtr
{
	TObjectPtr();
	TObjectPtr(decltype(nullptr));
	TObjectPtr(T* Object);
	TObjectPtr& operator=(T* Object);
	T* Get() const;
	operator T*() const;
	T* operator->() const;
};
