#pragma once

// Mirrors Core/Public/Async/Async.h, 5.1-5.8: Async on the thread pool.
#if ORVIX_STANDIN_ENGINE_MINOR >= 6
#include "Containers/Ticker.h"
#endif
#include "CoreTypes.h"
#include "Stats/Stats.h"
#include "CoreMinimal.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

enum class EAsyncExecution
{
	TaskGraph,
	TaskGraphMainThread,
	Thread,
	ThreadIfForkSafe,
	ThreadPool,
	LargeThreadPool,
};

template <typename ResultType>
class TFuture
{
};

// Runs the function as told; the returned future may be dropped. A body only so that a lambda
// (a type without linkage) can be passed.
template <typename CallableType>
auto Async(EAsyncExecution, CallableType&& Callable) -> TFuture<decltype(Callable())>
{
	return {};
}
