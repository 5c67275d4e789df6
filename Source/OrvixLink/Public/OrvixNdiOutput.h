#pragma once

#include "CoreMinimal.h"

namespace Orvix
{
	class FOrvixNdiOutput;
}

// The plugin's one NDI picture sender, with the engine's types, for other modules: the module's
// Output. The play director starts it at Play start. Game thread, except the queries (any thread).
class ORVIXLINK_API FOrvixNdiOutput
{
public:
	// The core's sender outlives this (both belong to the module).
	explicit FOrvixNdiOutput(Orvix::FOrvixNdiOutput& InOutput);
	FOrvixNdiOutput(const FOrvixNdiOutput&) = delete;
	FOrvixNdiOutput& operator=(const FOrvixNdiOutput&) = delete;

	bool IsRunning() const;
	// Empty: no error.
	FString GetError() const;
	int64 GetFramesSent() const;
	// Harmless when not running.
	void Stop();

private:
	Orvix::FOrvixNdiOutput& Output;
};
