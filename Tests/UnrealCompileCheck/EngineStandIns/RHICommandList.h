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
public:
	// Rendering thread only.
	static FRHICommandListImmediate& Get();
};

class FRHICommandListExecutor
{
public:
	// Rendering thread only.
	static FRHICommandListImmediate& GetImmediateCommandList();
};
