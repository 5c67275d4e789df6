#pragma once

#include "Core/Capture/ThreadPool.h"

// The engine's global thread pool. Any thread.
class FEngineThreadPool final : public Orvix::IOrvixThreadPool
{
public:
	void Async(std::function<void()> Task) override;
};
