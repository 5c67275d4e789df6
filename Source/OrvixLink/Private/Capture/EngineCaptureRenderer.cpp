/*
 * Gives the core the engine services it needs for capture: whether a Slate application exists, a
 * back-buffer capture bound to the current Slate renderer, the rendering-thread flush and the
 * engine's pixel-format names.
 */
#include "Capture/EngineCaptureRenderer.h"

#include "Capture/EngineBackBufferCapture.h"
#include "OrvixStrings.h"

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "PixelFormat.h"
#include "Rendering/SlateRenderer.h"
#include "RenderingThread.h"

bool FEngineCaptureRenderer::HasApplication() const
{
	return FSlateApplication::IsInitialized();
}

std::unique_ptr<Orvix::IOrvixBackBufferCapture> FEngineCaptureRenderer::StartBackBufferCapture(
	Orvix::FOrvixWindowKey Window, int32_t SlotCount, Orvix::FOrvixBackBufferHandler Handler)
{
	FSlateRenderer* Renderer = FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetRenderer() : nullptr;
	// With no Slate application or no renderer the result is null, so no capture starts and no
	// event is subscribed.
	if (!Renderer)
	{
		return nullptr;
	}
	return std::make_unique<FEngineBackBufferCapture>(*Renderer, Window, SlotCount, std::move(Handler));
}

void FEngineCaptureRenderer::FlushRenderingCommands()
{
	::FlushRenderingCommands();
}

std::string FEngineCaptureRenderer::GetPixelFormatString(Orvix::EPixelFormat Format) const
{
	// The core numbers pixel formats as the engine does, so the value is cast through uint8 and
	// the engine supplies the name.
	return OrvixStrings::ToCore(FString(::GetPixelFormatString(static_cast<EPixelFormat>(static_cast<uint8>(Format)))));
}
