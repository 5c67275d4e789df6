#pragma once

// Mirrors CoreUObject/Public/UObject/WeakObjectPtr.h, 5.1-5.8: FWeakObjectPtr, the base of every
// TWeakObjectPtr; assignment returns nothing.
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "CoreMinimal.h"
#endif
#include "CoreTypes.h"
class UObject;

struct FWeakObjectPtr
{
	FWeakObjectPtr();
	FWeakObjectPtr(const UObject* Object);
	void operator=(const UObject* Object);
	UObject* Get() const;
};
