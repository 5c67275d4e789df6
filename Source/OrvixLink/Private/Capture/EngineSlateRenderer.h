#pragma once

#include "OrvixEngineVersion.h"

#include "CoreMinimal.h"
#include "RHI.h"

#include "Core/Capture/SlateRenderer.h"

#include <cstdint>
#include <map>
#include <memory>

class SWindow;
class FRHITexture;
#if ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER
class ISlateViewportProvider;
#endif

// The UI application and its renderer's back-buffer-ready event, in the form of the engine
// version being built. Game thread, except the handler calls (rendering thread).
class FEngineSlateRenderer final : public Orvix::IOrvixSlateRenderer
{
public:
	FEngineSlateRenderer();
	~FEngineSlateRenderer() override;

	bool HasApplication() const override;
	bool HasRenderer() const override;
	Orvix::FOrvixDelegateHandle AddBackBufferReadyHandler(Orvix::FOrvixBackBufferReadyHandler Handler) override;
	void RemoveBackBufferReadyHandler(Orvix::FOrvixDelegateHandle Handle) override;

private:
	// One handler bound to the engine's event; the engine holds its address.
	struct FRegistration
	{
		Orvix::FOrvixBackBufferReadyHandler Handler;
		FDelegateHandle EngineHandle;

#if ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER
		void OnBackBufferReady(SWindow& Window, ISlateViewportProvider& Provider);
#elif ORVIX_BACK_BUFFER_TEXTURE_REF
		void OnBackBufferReady(SWindow& Window, const FTextureRHIRef& BackBuffer);
#else
		void OnBackBufferReady(SWindow& Window, const FTexture2DRHIRef& BackBuffer);
#endif
		void Forward(SWindow& Window, FRHITexture* BackBuffer);
	};

	std::map<Orvix::FOrvixDelegateHandle, std::unique_ptr<FRegistration>> Registrations;
	Orvix::FOrvixDelegateHandle NextHandle = 1;
};
