#pragma once

#include "Core/Capture/RhiCommandList.h"

#include <cstdint>

namespace Orvix::Host
{
	// The headless immediate command list: runs each command at once on the rendering thread and
	// checks the transitions as a validation layer would.
	class FHostCommandList final : public IOrvixRhiCommandList
	{
	public:
		// The texture must be an FHostBackBuffer (the only textures of the headless renderer).
		void Transition(IOrvixRhiTexture& Texture, ERhiAccess From, ERhiAccess To) override;

		uint64_t GetTransitionCount() const { return TransitionCount; }

	private:
		uint64_t TransitionCount = 0;
	};
}
