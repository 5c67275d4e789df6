#pragma once

// Mirrors Core/Public/Containers/Ticker.h, 5.1-5.8: the core ticker (a TFunction before 5.5, an
// rvalue TUniqueFunction from 5.5; a lambda fits both).
#include "CoreTypes.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

class FTSTicker
{
public:
	struct FElement;
	// A weak reference to the registration, not an FDelegateHandle.
	using FDelegateHandle = TWeakPtr<FElement>;

	static FTSTicker& GetCoreTicker();

	// Calls the function on the game thread once per engine tick while it returns true.
#if ORVIX_STANDIN_ENGINE_MINOR < 5
	FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function);
#else
	FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TUniqueFunction<bool(float)>&& InFunction);
#endif
	static void RemoveTicker(FDelegateHandle Handle);
};
