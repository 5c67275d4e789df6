#pragma once

#include "Core/Ndi/NdiReceiveRuntime.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvix::Test
{
	// One frame the fake receiver hands out, as a sender would describe it.
	struct FFakeFrame
	{
		NDIlib_frame_type_e Type = Ndi::FrameTypeVideo;
		int Width = 16;
		int Height = 16;
		NDIlib_FourCC_video_type_e FourCC = Ndi::FourCCBgra;
		int Stride = 64;
		std::vector<uint8_t> Bytes; // Stride * Height bytes for video
		bool bNullData = false;
	};

	// A frame whose byte (x, y, channel) is a known function of its position and Seed, with
	// every padding byte 0xEE: repacking faults show in the bytes.
	FFakeFrame MakePatternFrame(int Width, int Height, NDIlib_FourCC_video_type_e FourCC, int Stride, uint8_t Seed = 0);
	uint8_t PatternByte(int X, int Y, int Channel, uint8_t Seed);

	// In-process stand-in for the NDI runtime's nine receive functions: a finder listing given
	// sources (all on this machine, so hidden from a finder without show_local_sources) and a
	// receiver handing out queued frames, with counters of every call. The C
	// entry points reach the one live instance through a static, so one fake at a time.
	class FFakeNdiRuntime
	{
	public:
		FFakeNdiRuntime();
		~FFakeNdiRuntime();
		FFakeNdiRuntime(const FFakeNdiRuntime&) = delete;
		FFakeNdiRuntime& operator=(const FFakeNdiRuntime&) = delete;

		const FNdiReceiveRuntime& Runtime() const { return Record; }

		// nullopt lists an entry whose name pointer is null. The finder sees the new list from its
		// next listing on; the list it holds stays valid until then, as the runtime promises.
		void SetSources(std::vector<std::optional<std::string>> Names);
		// Waits take their whole timeout when nothing comes, as the runtime's do (default: 1 ms).
		void SetWaitsInFull(bool bInFull);
		void SetFinderFails(bool bFails);
		void SetReceiverFails(bool bFails);
		// What NDIlib_recv_get_no_connections says from now on (1 until set).
		void SetConnections(int InConnections);
		void PushFrame(FFakeFrame Frame);
		// Every capture without a queued frame hands out a BGRA frame of the given size whose
		// bytes all hold its number (mod 256), at most one per IntervalSeconds (0: no pacing).
		void StartStreaming(int Width = 16, int Height = 16, double IntervalSeconds = 0.0);

		struct FCounts
		{
			int FindersCreated = 0;
			int FinderCreateFailures = 0;
			int FindersDestroyed = 0;
			int SourceWaits = 0;
			int ReceiverCreateAttempts = 0;
			int ReceiversCreated = 0;
			int ReceiversDestroyed = 0;
			int Captures = 0;
			int VideoFramesHandedOut = 0;
			int VideoFramesFreed = 0;
			int FreesOfUnknownFrames = 0;
			uint32_t LongestWaitMilliseconds = 0;
			int SourceListings = 0;
			// The most source-wait time handed to the runtime between two listings of the sources.
			uint32_t LongestWaitBeforeListingMilliseconds = 0;
		};
		FCounts Counts() const;

		// The settings of the last receiver creation attempt.
		NDIlib_recv_create_v3_t LastReceiveSettings() const;
		std::string LastReceiveName() const;
		const NDIlib_source_t* ListedSources() const;

		// Polls Condition (on the counts) until it holds or a real-time bound passes.
		bool WaitFor(
			const std::function<bool(const FCounts&)>& Condition, std::chrono::milliseconds Bound = std::chrono::seconds(10)) const;

	private:
		static NDIlib_find_instance_t FindCreate(const NDIlib_find_create_t* Settings);
		static void FindDestroy(NDIlib_find_instance_t Finder);
		static bool FindWait(NDIlib_find_instance_t Finder, uint32_t TimeoutMilliseconds);
		static const NDIlib_source_t* FindGetSources(NDIlib_find_instance_t Finder, uint32_t* Count);
		static NDIlib_recv_instance_t RecvCreate(const NDIlib_recv_create_v3_t* Settings);
		static void RecvDestroy(NDIlib_recv_instance_t Receiver);
		static NDIlib_frame_type_e RecvCapture(NDIlib_recv_instance_t Receiver, NDIlib_video_frame_v2_t* Video,
			NDIlib_audio_frame_v2_t* Audio, NDIlib_metadata_frame_t* Metadata, uint32_t TimeoutMilliseconds);
		static void RecvFreeVideo(NDIlib_recv_instance_t Receiver, const NDIlib_video_frame_v2_t* Video);
		static int RecvGetNoConnections(NDIlib_recv_instance_t Receiver);
		static bool Initialize();

		FNdiReceiveRuntime Record;
		mutable std::mutex Mutex;
		std::condition_variable FrameQueued;
		std::vector<std::optional<std::string>> PendingNames;
		bool bSourcesPending = false;
		std::vector<std::string> NameStorage;
		std::vector<NDIlib_source_t> Sources;
		bool bWaitsInFull = false;
		bool bFinderFails = false;
		bool bFinderShowsLocalSources = true;
		bool bReceiverFails = false;
		int Connections = 1;
		bool bStreaming = false;
		uint8_t StreamNumber = 0;
		FFakeFrame StreamFrame;
		std::chrono::duration<double> StreamInterval{0.0};
		std::chrono::steady_clock::time_point NextStreamFrame;
		std::deque<FFakeFrame> Queue;
		std::list<FFakeFrame> Lent;
		FCounts Count;
		uint32_t WaitedSinceListingMilliseconds = 0;
		NDIlib_recv_create_v3_t LastSettings{};
		std::string LastName;
		int FinderToken = 0;
		int ReceiverToken = 0;
	};
}
