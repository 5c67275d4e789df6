#pragma once

// Mirrors RHI/Public/RHIGPUReadback.h, 5.1-5.8: the texture readback (the positioned copy from
// 5.4, beside the rectangle one, which the texture readback brings in from its base).
#include "RHICommandList.h"

struct FResolveRect
{
	int32 X1, Y1, X2, Y2;
	FResolveRect(int32 InX1 = -1, int32 InY1 = -1, int32 InX2 = -1, int32 InY2 = -1);
};

class FRHIGPUTextureReadback
{
public:
	explicit FRHIGPUTextureReadback(FName RequestName);
	~FRHIGPUTextureReadback();

	void EnqueueCopy(FRHICommandList& RHICmdList, FRHITexture* SourceTexture, FResolveRect Rect = FResolveRect());
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
	void EnqueueCopy(FRHICommandList& RHICmdList, FRHITexture* SourceTexture, const FIntVector& SourcePosition, uint32 SourceSlice,
		const FIntVector& Size);
#endif
	// Never blocks.
	bool IsReady();
	// Rendering thread only; the pitch is in pixels.
	void* Lock(int32& OutRowPitchInPixels, int32* OutBufferHeight = nullptr);
	void Unlock();
};
