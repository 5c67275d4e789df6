#pragma once

// Mirrors RHI/Public/RHI.h, 5.1-5.8: before 5.3 it declares the resource states, the transition
// info, the resolve rectangle and the texture upload region itself; from 5.3 they have headers of
// their own.
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "CoreMinimal.h"
#include "Stats/Stats.h"

class FRHITexture;

// RHIDefinitions.h, which RHI.h includes.
enum EResourceLockMode
{
	RLM_ReadOnly,
	RLM_WriteOnly,
};

enum class ERHIAccess : uint32
{
	Unknown = 0,
	CopySrc = 1 << 4,
	SRVCompute = 1 << 7,
	SRVGraphics = 1 << 8,
	RTV = 1 << 12,
	Present = 1 << 15,
	SRVMask = SRVCompute | SRVGraphics,
};

struct FRHITransitionInfo
{
	// All subresources of the texture.
	FRHITransitionInfo(FRHITexture* InTexture, ERHIAccess InPreviousState, ERHIAccess InNewState);
};

struct FResolveRect
{
	int32 X1, Y1, X2, Y2;
	FResolveRect(int32 InX1 = -1, int32 InY1 = -1, int32 InX2 = -1, int32 InY2 = -1);
};

// One rectangle of a texture upload, pixels.
struct FUpdateTextureRegion2D
{
	uint32 DestX, DestY;
	int32 SrcX, SrcY;
	uint32 Width, Height;
	FUpdateTextureRegion2D();
	FUpdateTextureRegion2D(uint32 InDestX, uint32 InDestY, int32 InSrcX, int32 InSrcY, uint32 InWidth, uint32 InHeight);
};

// Last, as in the engine: RHIResources.h relies on the declarations above.
#include "RHIResources.h"
#else
#include "PixelFormat.h"
#include "RHIAccess.h"
#include "RHIResources.h"
#endif
