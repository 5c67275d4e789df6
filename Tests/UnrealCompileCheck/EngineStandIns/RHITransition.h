#pragma once

#include "RHIResources.h"

enum class ERHIAccess : uint32
{
	Unknown = 0,
	CopySrc = 1 << 1,
	RTV = 1 << 2,
};

struct FRHITransitionInfo
{
	// All subresources of the texture.
	FRHITransitionInfo(FRHITexture* InTexture, ERHIAccess InPrevious, ERHIAccess InNext);
};
