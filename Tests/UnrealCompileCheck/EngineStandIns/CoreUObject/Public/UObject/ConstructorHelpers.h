#pragma once

// Mirrors CoreUObject/Public/UObject/ConstructorHelpers.h, 5.1-5.8: the constructor-time object
// finder.
#include "CoreMinimal.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "UObject/Package.h"
#endif
#include "UObject/Object.h"

namespace ConstructorHelpers
{
	// Finds an asset while a class default object is being built; keeps it referenced.
	template <typename T>
	struct FObjectFinder
	{
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
		TObjectPtr<T> Object;
#else
		T* Object;
#endif
		explicit FObjectFinder(const TCHAR* ObjectToFind, uint32 InLoadFlags = 0);
		bool Succeeded() const;
	};
}
