#pragma once

// Mirrors RHI/Public/RHICommandList.h, 5.1-5.8: transitions and the immediate list.
#include "RHI.h"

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
