#pragma once

// The core's three process-wide hooks, served by the engine: the clock (FPlatformTime::Seconds),
// the frame counter (GFrameCounter) and the log sink (the engine's four Orvix categories).
namespace OrvixEngineHooks
{
	void Install();

	// Restores the core's own hooks; called before the module's objects go away.
	void Uninstall();
}
