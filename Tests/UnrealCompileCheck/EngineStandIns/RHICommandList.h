/*
 * Declares a three-level command-list hierarchy, so Transition on the compute list is reachable
 * from the immediate list that the executor hands out on the rendering thread.
 */
#pragma once

#include "RHITransition.h"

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
