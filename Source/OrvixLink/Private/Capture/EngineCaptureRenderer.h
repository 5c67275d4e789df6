#pragma once

#include "Core/Capture/Render/CaptureRenderer.h"

// The UI application's renderer (FSlateApplication, its Slate renderer, the rendering thread's
// flush and the engine's pixel-format names). Game thread.
class FEngineCaptureRenderer final : public Orvix::IOrvixCaptureRenderer
{
public:
	bool HasApplication() const override;
	std::unique_ptr<Orvix::IOrvixBackBufferCapture> StartBackBufferCapture(
		Orvix::FOrvixWindowKey Window, int32_t SlotCount, Orvix::FOrvixBackBufferHandler Handler) override;
	void FlushRenderingCommands() override;
	std::string GetPixelFormatString(Orvix::EPixelFormat Format) const override;
};
