#pragma once

// Mirrors Core/Public/UObject/WeakObjectPtrTemplates.h, 5.1-5.8: TWeakObjectPtr, a struct over a
// base that is only forward-declared here (UObject/WeakObjectPtr.h defines it).
#include "CoreTypes.h"
struct FWeakObjectPtr;

template <typename T, typename TWeakObjectPtrBase = FWeakObjectPtr>
struct TWeakObjectPtr : private TWeakObjectPtrBase
{
	TWeakObjectPtr();
	TWeakObjectPtr(const T* Object);
	TWeakObjectPtr& operator=(const T* Object);
	T* Get() const;
	bool IsValid() const;
	void Reset();
};
