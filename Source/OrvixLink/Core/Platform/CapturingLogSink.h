/*
 * Collects formatted log lines in memory for its lifetime: constructing it installs it as the
 * process log sink and destroying it calls InstallLogSink(nullptr), which restores the stderr
 * sink. Lock guards Lines against writes from any thread, and GetLines returns a copy.
 */
#pragma once

#include "Core/Platform/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Orvix
{
	// Keeps every line written while it is installed (for its lifetime), for tests and tools.
	class FCapturingLogSink final : public IOrvixLogSink
	{
	public:
		FCapturingLogSink() { InstallLogSink(this); }
		~FCapturingLogSink() override { InstallLogSink(nullptr); }
		FCapturingLogSink(const FCapturingLogSink&) = delete;
		FCapturingLogSink& operator=(const FCapturingLogSink&) = delete;

		void Write(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Text) override
		{
			std::lock_guard<std::mutex> Guard(Lock);
			// The same text the stderr sink writes, without its trailing newline.
			Lines.push_back(FormatLogLine(Category, Verbosity, Text));
		}

		std::vector<std::string> GetLines() const
		{
			std::lock_guard<std::mutex> Guard(Lock);
			return Lines;
		}

		void Clear()
		{
			std::lock_guard<std::mutex> Guard(Lock);
			Lines.clear();
		}

	private:
		mutable std::mutex Lock;
		std::vector<std::string> Lines;
	};
}
