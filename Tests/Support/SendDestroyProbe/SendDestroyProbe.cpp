// OrvixSendDestroyProbe RUNTIME_LIBRARY [SECONDS]: loads an NDI runtime, creates a sender, sends a
// few frames, destroys it, and prints how long NDIlib_send_destroy took. Nothing of ours runs in
// between, so when the same runtime returns natively and hangs under Wine, the hang is Wine's.
// A watchdog ends the process with exit code 2 if the destroy has not returned within SECONDS
// (default 10); exit code 1 means the runtime would not load or start.
#include "Core/Ndi/OrvixNdiApi.h"
#include "Core/Platform/DynamicLibrary.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int ArgumentCount, char** Arguments)
{
	using namespace Orvix;
	using FClock = std::chrono::steady_clock;
	if (ArgumentCount < 2)
	{
		std::fprintf(stderr, "usage: OrvixSendDestroyProbe RUNTIME_LIBRARY [SECONDS]\n");
		return 1;
	}
	const int Seconds = ArgumentCount > 2 ? std::atoi(Arguments[2]) : 10;
	std::string Error;
	void* Library = FDynamicLibrary::Load(Arguments[1], Error);
	const auto Initialize = reinterpret_cast<NDIlib_initialize_fn>(FDynamicLibrary::GetExport(Library, "NDIlib_initialize"));
	const auto Create = reinterpret_cast<NDIlib_send_create_fn>(FDynamicLibrary::GetExport(Library, "NDIlib_send_create"));
	const auto Send = reinterpret_cast<NDIlib_send_send_video_v2_fn>(FDynamicLibrary::GetExport(Library, "NDIlib_send_send_video_v2"));
	const auto Destroy = reinterpret_cast<NDIlib_send_destroy_fn>(FDynamicLibrary::GetExport(Library, "NDIlib_send_destroy"));
	if (!Initialize || !Create || !Send || !Destroy || !Initialize())
	{
		std::fprintf(stderr, "cannot start the NDI runtime %s %s\n", Arguments[1], Error.c_str());
		return 1;
	}
	const NDIlib_send_create_t Settings{"Orvix Destroy Probe", nullptr, false, false};
	NDIlib_send_instance_t Sender = Create(&Settings);
	if (!Sender)
	{
		std::fprintf(stderr, "NDIlib_send_create failed\n");
		return 1;
	}
	std::vector<uint8_t> Pixels(64 * 36 * 4, 128);
	NDIlib_video_frame_v2_t Frame{};
	Frame.xres = 64;
	Frame.yres = 36;
	Frame.FourCC = Ndi::FourCCBgrx;
	Frame.frame_rate_N = 60000;
	Frame.frame_rate_D = 1001;
	Frame.frame_format_type = Ndi::FrameFormatProgressive;
	Frame.p_data = Pixels.data();
	Frame.line_stride_in_bytes = 64 * 4;
	for (int Index = 0; Index < 10; ++Index)
	{
		Send(Sender, &Frame);
	}

	std::atomic<bool> bReturned = false;
	std::thread Watchdog([&] {
		const auto End = FClock::now() + std::chrono::seconds(Seconds);
		while (!bReturned && FClock::now() < End)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		if (!bReturned)
		{
			std::printf("NDIlib_send_destroy did not return within %d s\n", Seconds);
			std::fflush(stdout);
			std::_Exit(2);
		}
	});
	const FClock::time_point Start = FClock::now();
	Destroy(Sender);
	bReturned = true;
	const double Milliseconds = std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
	Watchdog.join();
	std::printf("NDIlib_send_destroy returned in %.1f ms\n", Milliseconds);
	std::fflush(stdout);
	// Like a process ending with the runtime still loaded: no NDIlib_destroy, no unload.
	std::_Exit(0);
}
