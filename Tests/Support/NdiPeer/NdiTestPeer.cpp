// A second process for the NDI tests and the benchmark. Modes:
//   send <name> <width> <height> <stride> <fourcc> <interval-ms> <seconds>
//       sends pattern frames (timecode = frame index) through the runtime the search finds;
//       interval 0 sends as fast as it can, the bytes of frame 0 every time (the benchmark)
//   tcp-send <port> <bytes> <seconds>
//       writes blocks of that size to 127.0.0.1:<port>: the plain TCP floor for the benchmark
//   load <expected outcome> <expected initialize calls> <other runtime folder>
//       loads the talent side from two threads at once, then again after pointing the search
//       elsewhere; prints the outcome ("ready" or the error text), exits 0 when it is the
//       expected one, the same for both threads, unchanged by the second search, and the
//       stand-in's NDIlib_initialize ran as often as expected (-1: no stand-in was loaded).
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestPattern.h"

#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiRuntimeLoader.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Ndi/OrvixNdiApi.h"
#include "Core/Platform/DynamicLibrary.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "NdiStandIn/LoopbackSocket.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
	using FClock = std::chrono::steady_clock;

	int Fail(const std::string& Why)
	{
		std::fprintf(stderr, "NdiTestPeer: %s\n", Why.c_str());
		return 3;
	}

	int RunSend(char** Args)
	{
		const std::string Name = Args[0];
		const int Width = std::atoi(Args[1]);
		const int Height = std::atoi(Args[2]);
		const int Stride = std::atoi(Args[3]);
		const int FourCC = static_cast<int>(std::strtol(Args[4], nullptr, 0));
		const int IntervalMs = std::atoi(Args[5]);
		const double Seconds = std::atof(Args[6]);

		Orvix::FNdiSendFunctions Ndi;
		const Orvix::FNdiRuntimeLoad Load = Orvix::LoadNdiRuntime(Orvix::FindNdiRuntimeLibrary(), Ndi);
		if (Load.Result != Orvix::ENdiRuntimeLoadResult::Started)
		{
			return Fail("the runtime cannot send: " + Orvix::NdiRuntimeLoadErrorText(Load) + " " + Load.SystemReason);
		}
		const NDIlib_send_create_t Settings{Name.c_str(), nullptr, false, false};
		NDIlib_send_instance_t Sender = Ndi.SendCreate(&Settings);
		if (!Sender)
		{
			return Fail("send_create failed");
		}
		std::vector<uint8_t> Bytes;
		Orvix::Testing::FillNdiTestPattern(Bytes, 0, Height, Stride);
		const auto End = FClock::now() + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Seconds));
		for (int64_t Index = 0; FClock::now() < End; ++Index)
		{
			if (IntervalMs > 0)
			{
				Orvix::Testing::FillNdiTestPattern(Bytes, Index, Height, Stride);
			}
			const NDIlib_video_frame_v2_t Frame = Orvix::Testing::MakeVideoFrame(Width, Height, FourCC, Stride, Bytes.data(), Index);
			Ndi.SendVideoV2(Sender, &Frame);
			if (IntervalMs > 0)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(IntervalMs));
			}
		}
		Ndi.SendDestroy(Sender);
		return 0;
	}

	int RunTcpSend(char** Args)
	{
		const auto Port = static_cast<uint16_t>(std::atoi(Args[0]));
		const auto Size = static_cast<size_t>(std::atoll(Args[1]));
		const double Seconds = std::atof(Args[2]);
		std::string Error;
		Orvix::NdiStandIn::FLoopbackSocket Socket = Orvix::NdiStandIn::FLoopbackSocket::Connect(Port, 2000, Error);
		if (!Socket.IsOpen())
		{
			return Fail(Error);
		}
		std::vector<uint8_t> Block(Size, 0x5a);
		const auto End = FClock::now() + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Seconds));
		while (FClock::now() < End && Socket.SendAll(Block.data(), Block.size(), 2000) == Orvix::NdiStandIn::ESocketResult::Done)
		{
		}
		return 0;
	}

	std::string OutcomeOf(const Orvix::FNdiReceiveRuntime& Runtime)
	{
		return Runtime.bReady ? "ready" : Runtime.Error;
	}

	// -1 when the library is not the stand-in or none was loaded.
	int InitializeCallsOf(const Orvix::FNdiReceiveRuntime& Runtime)
	{
		using FCountFunction = int (*)();
		const auto Count =
			reinterpret_cast<FCountFunction>(Orvix::FDynamicLibrary::GetExport(Runtime.DllHandle, "OrvixNdiStandInInitializeCalls"));
		return Count ? Count() : -1;
	}

	int RunLoad(char** Args)
	{
		const std::string Expected = Args[0];
		const int ExpectedInitializeCalls = std::atoi(Args[1]);
		// A spinning start line: std::latch hangs now and then in MinGW's libstdc++ under Wine.
		std::atomic<int> Arrived = 0;
		std::string Outcomes[2];
		auto Load = [&](int Slot) {
			Arrived.fetch_add(1);
			while (Arrived.load() < 2)
			{
				std::this_thread::yield();
			}
			Outcomes[Slot] = OutcomeOf(Orvix::GetNdiReceiveRuntime());
		};
		std::thread First(Load, 0);
		std::thread Second(Load, 1);
		First.join();
		Second.join();
		std::printf("%s\n", Outcomes[0].c_str());
		if (Outcomes[0] != Outcomes[1])
		{
			return Fail("the threads saw different outcomes: " + Outcomes[1]);
		}
		// One load for both threads: a second would initialise the runtime again.
		const int InitializeCalls = InitializeCallsOf(Orvix::GetNdiReceiveRuntime());
		if (InitializeCalls != ExpectedInitializeCalls)
		{
			return Fail("NDIlib_initialize ran " + std::to_string(InitializeCalls) + " times, expected " + Args[1]);
		}
		Orvix::SetProcessEnvironment("NDI_RUNTIME_DIR_V6", Args[2]);
		if (OutcomeOf(Orvix::GetNdiReceiveRuntime()) != Outcomes[0] || InitializeCallsOf(Orvix::GetNdiReceiveRuntime()) != InitializeCalls)
		{
			return Fail("a second call loaded again");
		}
		return Outcomes[0] == Expected ? 0 : Fail("expected: " + Expected);
	}
}

int main(int ArgC, char** ArgV)
{
	const std::string Mode = ArgC > 1 ? ArgV[1] : "";
	if (Mode == "send" && ArgC == 9)
	{
		return RunSend(ArgV + 2);
	}
	if (Mode == "tcp-send" && ArgC == 5)
	{
		return RunTcpSend(ArgV + 2);
	}
	if (Mode == "load" && ArgC == 5)
	{
		return RunLoad(ArgV + 2);
	}
	return Fail(
		"usage: send <name> <w> <h> <stride> <fourcc> <interval-ms> <s> | tcp-send <port> <bytes> <s> | load <expected> <initialize calls> <folder>");
}
