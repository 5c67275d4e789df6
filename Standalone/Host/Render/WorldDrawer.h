#pragma once

#include "Host/Render/FrameDrawer.h"
#include "Host/Render/RenderScene.h"
#include "Host/Render/SoftwareRenderer.h"

#include <memory>

namespace Orvix::Host
{
	// The host's picture of a playing world: the software renderer drawing the scene handed to it
	// for the frame. Rendering thread only, after construction.
	class FWorldDrawer final : public IHostFrameDrawer
	{
	public:
		// Queued on the rendering thread just before the frame it belongs to.
		void SetScene(std::shared_ptr<const FRenderScene> InScene) { Scene = std::move(InScene); }

		void Draw(uint8_t* Pixels, FIntPoint Size, EPixelOrder Order, const FHostFrameInfo& Info) override;

	private:
		std::shared_ptr<const FRenderScene> Scene = std::make_shared<FRenderScene>();
		FSoftwareRenderer Renderer;
	};
}
