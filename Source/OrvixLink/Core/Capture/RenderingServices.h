#pragma once

#include "Core/Capture/PixelFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orvix
{
	class IOrvixGpuTextureReadback;
	class IOrvixRhiCommandList;

	// What the renderer gives the capture: readback objects, the immediate command list, the
	// flush of rendering commands and the engine's names of pixel formats.
	class IOrvixRenderingServices
	{
	public:
		IOrvixRenderingServices() = default;
		virtual ~IOrvixRenderingServices() = default;
		IOrvixRenderingServices(const IOrvixRenderingServices&) = delete;
		IOrvixRenderingServices& operator=(const IOrvixRenderingServices&) = delete;

		// new FRHIGPUTextureReadback(Name). Any thread.
		virtual std::unique_ptr<IOrvixGpuTextureReadback> CreateTextureReadback(std::string_view Name) = 0;

		// Rendering thread only.
		virtual IOrvixRhiCommandList& GetImmediateCommandList() = 0;

		// Game thread: returns when the rendering thread has run everything queued before it.
		virtual void FlushRenderingCommands() = 0;

		// "PF_B8G8R8A8", ...
		virtual std::string GetPixelFormatString(EPixelFormat Format) const = 0;
	};
}
