#pragma once

#include "CoreMinimal.h"

#include <memory>

namespace Orvix
{
	class FOrvixNdiInput;
}

// One talent's NDI video receiver, with the engine's types, for other modules: its own thread
// finds the source whose name ends with SourceSuffix (e.g. "(Orvix Talent 1)") and keeps its
// newest frame. Fetch and the queries on any thread.
class ORVIXLINK_API FOrvixNdiInput
{
public:
	explicit FOrvixNdiInput(const FString& SourceSuffix);
	// Stops and joins the thread (within a bounded time).
	~FOrvixNdiInput();
	FOrvixNdiInput(const FOrvixNdiInput&) = delete;
	FOrvixNdiInput& operator=(const FOrvixNdiInput&) = delete;

	// The newest frame not fetched yet, BGRA rows top to bottom: a copy into OutBytes with its size;
	// false and the outputs untouched when there is none.
	bool Fetch(TArray<uint8>& OutBytes, int32& OutWidth, int32& OutHeight);
	// Seconds since the last frame arrived; 1e9 before the first.
	double SecondsSinceFrame() const;
	FString GetStatus() const;
	// Asks the thread to stop and joins it.
	void Stop();

private:
	std::unique_ptr<Orvix::FOrvixNdiInput> Input;
};
