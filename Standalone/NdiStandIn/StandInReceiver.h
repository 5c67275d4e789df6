#pragma once

#include "Core/Ndi/OrvixNdiApi.h"
#include "NdiStandIn/FrameHeader.h"
#include "NdiStandIn/LoopbackSocket.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::NdiStandIn
{
	// One connection to a source. A socket thread reads frames and keeps only the newest one,
	// so a caller that captures slowly sees fresh pictures, not a growing queue. Once the
	// connection is lost, every capture reports the error frame type.
	class FStandInReceiver
	{
	public:
		static std::unique_ptr<FStandInReceiver> Create(const NDIlib_recv_create_v3_t& Settings, std::string& OutError);
		// Returns within about 0.1 s whatever the peer does: every socket wait checks the stop flag.
		~FStandInReceiver();
		FStandInReceiver(const FStandInReceiver&) = delete;
		FStandInReceiver& operator=(const FStandInReceiver&) = delete;

		// Waits at most TimeoutMs. A video frame stays valid until FreeVideo.
		NDIlib_frame_type_e Capture(NDIlib_video_frame_v2_t* Video, uint32_t TimeoutMs);
		void FreeVideo(const NDIlib_video_frame_v2_t& Video);

	private:
		struct FReceivedFrame
		{
			FFrameHeader Header;
			std::vector<uint8_t> Bytes;
			int64_t Timestamp = 0;
		};

		FStandInReceiver() = default;
		void Run();
		void ReadFrames(FLoopbackSocket& Socket);
		void ConvertColour(FReceivedFrame& Frame) const;
		std::unique_ptr<FReceivedFrame> TakeSpare();
		void KeepSpare(std::unique_ptr<FReceivedFrame> Frame); // under Lock

		std::string SourceName;
		uint16_t Port = 0; // 0: look the source up by name
		NDIlib_recv_color_format_e ColorFormat = 0;
		EFrameRules Rules = EFrameRules::Strict;
		std::thread Thread;
		std::atomic<bool> bStop = false;

		std::mutex Lock;
		std::condition_variable Arrived;
		std::unique_ptr<FReceivedFrame> Newest;
		bool bLost = false;
		std::map<const uint8_t*, std::unique_ptr<FReceivedFrame>> HandedOut;
		// Frames freed or dropped, reused by the socket thread instead of fresh allocations.
		std::vector<std::unique_ptr<FReceivedFrame>> Spares;
	};
}
