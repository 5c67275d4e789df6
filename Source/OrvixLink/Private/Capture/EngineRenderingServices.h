#pragma once

#include "Capture/EngineRhi.h"

#include "Core/Capture/RenderingServices.h"

// Readback objects, the immediate command list, the flush and the format names of the engine's
// renderer.
class FEngineRenderingServices final : public Orvix::IOrvixRenderingServices
{
public:
	std::unique_ptr<Orvix::IOrvixGpuTextureReadback> CreateTextureReadback(std::string_view Name) override;
	Orvix::IOrvixRhiCommandList& GetImmediateCommandList() override;
	void FlushRenderingCommands() override;
	std::string GetPixelFormatString(Orvix::EPixelFormat Format) const override;

private:
	// Used on the rendering thread only.
	FEngineRhiCommandList ImmediateCommandList;
};
