#pragma once

#include "Cli/Ndi/NdiSendFunctions.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::Cli
{
	// The demo's keyed people: synthetic talents sent as the NDI sources "Orvix Talent 1" and
	// "Orvix Talent 2", 30 frames a second each, on a thread of their own from Start to destruction.
	class FDemoTalentSources
	{
	public:
		FDemoTalentSources() = default;
		~FDemoTalentSources();
		FDemoTalentSources(const FDemoTalentSources&) = delete;
		FDemoTalentSources& operator=(const FDemoTalentSources&) = delete;

		// False with the reason when the runtime cannot be loaded or a source cannot be made.
		bool Start(int32_t Count, std::string& OutError);

		static constexpr int32_t Width = 300;
		static constexpr int32_t Height = 600;
		static constexpr double FramesPerSecond = 30.0;

	private:
		void Run();

		FNdiSendFunctions Ndi;
		std::vector<NDIlib_send_instance_t> Senders;
		std::atomic<bool> bStop{false};
		std::thread Thread;
	};
}
