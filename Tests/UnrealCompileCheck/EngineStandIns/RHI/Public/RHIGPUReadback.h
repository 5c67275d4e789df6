#pragma once

// Mirrors RHI/Public/RHIGPUReadback.h, 5.1-5.8: the texture readback (the positioned copy from
// 5.3, beside the rectangle one, which the texture readback brings in from its base).
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "CoreMinimal.h"
#include "RHI.h"
#else
#include "RHI.h"
#include "RHICommandList.h"
#endif

class FRHIGPUTextureReadback
{
public:
	explicit FRHIGPUTextureReadback(FName RequestName);
	~FRHIGPUTextureReadback();

	void EnqueueCopy(FRHICommandList& RHICmdList, FRHITexture* SourceTexture, FResolveRect Rect = FResolveRect());
#if ORVIX_STANDIN_ENGINE_MINOR >= 3
	void EnqueueCopy(FRHICommandList& RHICmdList, FRHITexture* SourceTexture, const FIntVector& SourcePosition, uint32 SourceSlice,
		const FIntVector& Size);
#endif
	// Never blocks.
	bool IsReady();
	// Rendering thread only; the pitch is in pixels.
	void* Lock(int32& OutRowPitchInPixels, int32* OutBufferHeight = nullptr);
	void Unlock();
};
