#pragma once

// Stand-in: the Slate renderer's back-buffer-ready event, in each engine branch's form.
#include "CoreMinimal.h"
#include "RHIResources.h"

class SWindow;

template <typename... ParamTypes>
class TStandInMulticastDelegate
{
public:
	template <typename UserClass>
	FDelegateHandle AddRaw(UserClass* Object, void (UserClass::*Method)(ParamTypes...));
	bool Remove(FDelegateHandle Handle);
};

#if ENGINE_MAJOR_VERSION > 5 || ENGINE_MINOR_VERSION >= 8
// The viewport's back buffer, as the 5.8 event passes it.
class ISlateViewportProvider
{
public:
	virtual ~ISlateViewportProvider();
	virtual FTextureRHIRef GetBackBufferResource() = 0;
};
using FOnBackBufferReadyToPresent = TStandInMulticastDelegate<SWindow&, ISlateViewportProvider&>;
#elif ENGINE_MINOR_VERSION >= 4
using FOnBackBufferReadyToPresent = TStandInMulticastDelegate<SWindow&, const FTextureRHIRef&>;
#else
using FOnBackBufferReadyToPresent = TStandInMulticastDelegate<SWindow&, const FTexture2DRHIRef&>;
#endif

class FSlateRenderer
{
public:
	virtual ~FSlateRenderer();
	// Broadcast on the rendering thread for every top-level window, just before Present.
	FOnBackBufferReadyToPresent& OnBackBufferReadyToPresent();
};
