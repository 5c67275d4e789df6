#pragma once

// Mirrors RHI/Public/RHICommandList.h, 5.1-5.8: transitions and the immediate list. It does not
// include RHI.h, which declares the transition info before 5.3.
#include "CoreTypes.h"
#include "Stats/Stats.h"
#include "Misc/App.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 3
#include "RHITypes.h"
#endif
#include "Math/IntPoint.h"

struct FRHITransitionInfo;

#if ORVIX_STANDIN_ENGINE_MINOR < 3
// As in 5.1, this names what RHI.h brings without including it: RHI.h must come first.
struct FLockTracker
{
	EResourceLockMode LockMode;
};
#endif

class FRHIComputeCommandList
{
public:
	void Transition(const FRHITransitionInfo& Info);
};

class FRHICommandList : public FRHIComputeCommandList
{
};

class FRHICommandListImmediate : public FRHICommandList
{
};

class FRHICommandListExecutor
{
public:
	// Rendering thread only.
	static FRHICommandListImmediate& GetImmediateCommandList();
};
