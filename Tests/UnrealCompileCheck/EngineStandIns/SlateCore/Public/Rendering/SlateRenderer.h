#pragma once

// Mirrors SlateCore/Public/Rendering/SlateRenderer.h, 5.1-5.3, 5.4-5.7 and 5.8: the renderer's
// back-buffer event only. The texture and the viewport provider are only forward-declared here.
#include "PixelFormat.h"
#include "Types/SlateVector2.h"
#include "CoreMinimal.h"
#include "Templates/RefCounting.h"

class SWindow;

// The engine's delegate macros, reduced to what binding and removing need.
template <bool bThreadSafe, typename... ParamTypes>
class TStandInMulticastDelegate
{
public:
	template <typename UserClass>
	FDelegateHandle AddRaw(UserClass* Object, void (UserClass::*Method)(ParamTypes...));
	bool Remove(FDelegateHandle Handle);
};

#if ORVIX_STANDIN_ENGINE_MINOR < 8
class FRHITexture;
typedef TRefCountPtr<FRHITexture> FTextureRHIRef;
#if ORVIX_STANDIN_ENGINE_MINOR < 5
// One type with FTextureRHIRef since 5.1's texture merge; the old name is deprecated in 5.5.
typedef FTextureRHIRef FTexture2DRHIRef;
#endif
#endif

class FSlateRenderer
{
public:
	virtual ~FSlateRenderer();

#if ORVIX_STANDIN_ENGINE_MINOR < 4
	using FOnBackBufferReadyToPresent = TStandInMulticastDelegate<false, SWindow&, const FTexture2DRHIRef&>;
#elif ORVIX_STANDIN_ENGINE_MINOR < 5
	// Thread-safe from 5.4, still naming the old alias.
	using FOnBackBufferReadyToPresent = TStandInMulticastDelegate<true, SWindow&, const FTexture2DRHIRef&>;
#elif ORVIX_STANDIN_ENGINE_MINOR < 8
	using FOnBackBufferReadyToPresent = TStandInMulticastDelegate<true, SWindow&, const FTextureRHIRef&>;
#else
	using FOnBackBufferReadyToPresent = TStandInMulticastDelegate<true, SWindow&, class ISlateViewportProvider&>;
#endif
	FOnBackBufferReadyToPresent& OnBackBufferReadyToPresent();
};
