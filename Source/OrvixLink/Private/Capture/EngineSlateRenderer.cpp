#include "Capture/EngineSlateRenderer.h"

#include "Capture/EngineRhi.h"

#include "Framework/Application/SlateApplication.h"
#include "RHI.h"
#include "Rendering/SlateRenderer.h"
#include "RenderingThread.h"
#include "Widgets/SWindow.h"
#if ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER
#include "Slate/SlateViewportProvider.h"
#endif

#include "Core/Capture/BackBufferProvider.h"

namespace
{
	// The event's back buffer as the core reads it; valid during the event only.
	class FEngineBackBuffer final : public Orvix::IOrvixBackBufferProvider
	{
	public:
		explicit FEngineBackBuffer(FRHITexture* InTexture) : Texture(InTexture) {}

		Orvix::IOrvixRhiTexture* GetBackBufferTexture() override { return Texture.Get() ? &Texture : nullptr; }

		Orvix::ERhiAccess GetBackBufferAccess() const override
		{
			return ORVIX_BACK_BUFFER_ARRIVES_SRV_MASK ? Orvix::ERhiAccess::SRVMask : Orvix::ERhiAccess::SRVGraphics;
		}

	private:
		FEngineRhiTexture Texture;
	};

	FSlateRenderer* GetRenderer()
	{
		return FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetRenderer() : nullptr;
	}

	// The 5.8 accessor's result, whichever reference form it takes.
	[[maybe_unused]] FRHITexture* ToTexture(FRHITexture* Texture)
	{
		return Texture;
	}

	[[maybe_unused]] FRHITexture* ToTexture(const FTextureRHIRef& Texture)
	{
		return Texture.GetReference();
	}
}

FEngineSlateRenderer::FEngineSlateRenderer() = default;

FEngineSlateRenderer::~FEngineSlateRenderer()
{
	// The owner stops the capture (removing every handler and flushing) before this goes.
	while (!Registrations.empty())
	{
		RemoveBackBufferReadyHandler(Registrations.begin()->first);
	}
}

bool FEngineSlateRenderer::HasApplication() const
{
	return FSlateApplication::IsInitialized();
}

bool FEngineSlateRenderer::HasRenderer() const
{
	return GetRenderer() != nullptr;
}

Orvix::FOrvixDelegateHandle FEngineSlateRenderer::AddBackBufferReadyHandler(Orvix::FOrvixBackBufferReadyHandler Handler)
{
	FSlateRenderer* Renderer = GetRenderer();
	if (!Renderer)
	{
		return 0;
	}
	auto Registration = std::make_unique<FRegistration>();
	Registration->Handler = std::move(Handler);
	Registration->EngineHandle = Renderer->OnBackBufferReadyToPresent().AddRaw(Registration.get(), &FRegistration::OnBackBufferReady);
	const Orvix::FOrvixDelegateHandle Handle = NextHandle++;
	Registrations.emplace(Handle, std::move(Registration));
	return Handle;
}

void FEngineSlateRenderer::RemoveBackBufferReadyHandler(Orvix::FOrvixDelegateHandle Handle)
{
	const auto Found = Registrations.find(Handle);
	if (Found == Registrations.end())
	{
		return;
	}
	if (FSlateRenderer* Renderer = GetRenderer())
	{
		Renderer->OnBackBufferReadyToPresent().Remove(Found->second->EngineHandle);
	}
	// A broadcast already under way on the rendering thread may still call the handler (the
	// 5.4+ delegate is thread-safe, not synchronous): wait for it before freeing what it uses.
	::FlushRenderingCommands();
	Registrations.erase(Found);
}

#if ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER
void FEngineSlateRenderer::FRegistration::OnBackBufferReady(SWindow& Window, ISlateViewportProvider& Provider)
{
	Forward(Window, ToTexture(Provider.GetBackBufferResource()));
}
#elif ORVIX_BACK_BUFFER_TEXTURE_REF
void FEngineSlateRenderer::FRegistration::OnBackBufferReady(SWindow& Window, const FTextureRHIRef& BackBuffer)
{
	Forward(Window, BackBuffer.GetReference());
}
#else
void FEngineSlateRenderer::FRegistration::OnBackBufferReady(SWindow& Window, const FTexture2DRHIRef& BackBuffer)
{
	Forward(Window, BackBuffer.GetReference());
}
#endif

void FEngineSlateRenderer::FRegistration::Forward(SWindow& Window, FRHITexture* BackBuffer)
{
	// The window's address is its key: compared by the core, never dereferenced there.
	FEngineBackBuffer Provider(BackBuffer);
	Handler(static_cast<Orvix::FOrvixWindowKey>(&Window), Provider);
}
