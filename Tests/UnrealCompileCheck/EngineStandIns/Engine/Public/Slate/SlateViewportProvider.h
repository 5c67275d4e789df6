/*
 * Declares the 5.8 interface that hands out a back buffer as an RHI texture; including it before
 * 5.8 stops the build with #error.
 */
#pragma once

// Mirrors Engine/Public/Slate/SlateViewportProvider.h, 5.8 (absent before).
#if ORVIX_STANDIN_ENGINE_MINOR < 8
#error "Slate/SlateViewportProvider.h exists from 5.8 on"
#endif

class FRHITexture;

class ISlateViewportProvider
{
protected:
	virtual ~ISlateViewportProvider() = default;

public:
	virtual FRHITexture* GetBackBufferResource() const = 0;
};
