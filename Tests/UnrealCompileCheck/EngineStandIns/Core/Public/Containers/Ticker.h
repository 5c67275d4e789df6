#pragma once

#include "CoreMinimal.h"

class FTSTicker
{
public:
	struct FElement;
	// A weak reference to the registration, not an FDelegateHandle.
	using FDelegateHandle = TWeakPtr<FElement>;

	static FTSTicker& GetCoreTicker();

	// Calls the function on the game thread once per engine tick while it returns true.
	FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function);
	static void RemoveTicker(FDelegateHandle Handle);
};
