/*
 * Applies a state transition to a host back buffer, asserts that the claimed old state matches
 * unless it is Unknown, and counts each transition.
 */
#include "Host/Render/HostCommandList.h"

#include "Core/Platform/OrvixAssert.h"
#include "Host/Render/HostBackBuffer.h"

namespace Orvix::Host
{
	void FHostCommandList::Transition(IOrvixRhiTexture& Texture, ERhiAccess From, ERhiAccess To)
	{
		FHostBackBuffer& BackBuffer = static_cast<FHostBackBuffer&>(Texture);
		ORVIX_ASSERT(From == ERhiAccess::Unknown || From == BackBuffer.GetAccess());
		BackBuffer.SetAccess(To);
		++TransitionCount;
	}
}
