#pragma once

#include "Core/Ndi/OrvixNdiApi.h"
#include "NdiStandIn/FrameHeader.h"
#include "NdiStandIn/LoopbackSocket.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::NdiStandIn
{
	// One connection to a source. A socket thread reads frames and keeps only the newest one,
	// so a caller that captures slowly sees fresh pictures, not a growing queue. As NDI does, a
	// lost or missing source is looked for again (every ReconnectMs) while captures report no
	// frame and the connection count is 0; each connection begins with a status-change frame.
	class FStandInReceiver
	{
	public:
		static std::unique_ptr<FStandInReceiver> Create(const NDIlib_recv_create_v3_t& Settings, std::string& OutError);
		// Returns within about 0.1 s whatever the peer does: every socket wait checks the stop flag.
		~FStandInReceiver();
		FStandInReceiver(const FStandInReceiver&) = delete;
		FStandInReceiver& operator=(const FStandInReceiver&) = delete;

		static constexpr int ReconnectMs = 500;

		// Waits at most TimeoutMs. A video or metadata frame stays valid until it is freed.
		// Metadata is queued for a caller that takes it and dropped for one that does not.
		NDIlib_frame_type_e Capture(NDIlib_video_frame_v2_t* Video, NDIlib_metadata_frame_t* Metadata, uint32_t TimeoutMs);
		void FreeVideo(const NDIlib_video_frame_v2_t& Video);
		void FreeMetadata(const NDIlib_metadata_frame_t& Metadata);
		int ConnectionCount() const { return bConnected.load() ? 1 : 0; }
		// Travels to the sender now or as soon as the connection is (re)made.
		void SetTally(const NDIlib_tally_t& Tally);

	private:
		struct FMetadataFrame
		{
			std::unique_ptr<std::string> Text;
			int64_t Timecode = 0;
		};

		struct FReceivedFrame
		{
			FFrameHeader Header;
			std::vector<uint8_t> Bytes;
			std::string Metadata;
			int64_t Timestamp = 0;
		};

		FStandInReceiver() = default;
		void Run();
		bool FindSourcePort(bool bFirstAttempt, uint16_t& OutPort) const;
		void ReadFrames(FLoopbackSocket& Socket);
		bool ReadMetadata(FLoopbackSocket& Socket, const uint8_t (&Encoded)[FrameHeaderSize]);
		bool SendTallyIfChanged(FLoopbackSocket& Socket, uint8_t& SentTally);
		void ConvertColour(FReceivedFrame& Frame) const;
		std::unique_ptr<FReceivedFrame> TakeSpare();
		void KeepSpare(std::unique_ptr<FReceivedFrame> Frame); // under Lock

		std::string SourceName;
		uint16_t Port = 0; // 0: look the source up by name
		NDIlib_recv_color_format_e ColorFormat = 0;
		EFrameRules Rules = EFrameRules::Strict;
		std::thread Thread;
		std::atomic<bool> bStop = false;
		std::atomic<bool> bConnected = false;
		// Bit 0 on program, bit 1 on preview; bit 7 set once a caller has set a tally.
		std::atomic<uint8_t> WantedTally = 0;

		std::mutex Lock;
		std::condition_variable Arrived;
		std::unique_ptr<FReceivedFrame> Newest;
		bool bStatusChanged = false;
		std::deque<FMetadataFrame> Metadata;
		std::map<const uint8_t*, std::unique_ptr<FReceivedFrame>> HandedOut;
		std::map<const char*, std::unique_ptr<std::string>> MetadataHandedOut;
		// Frames freed or dropped, reused by the socket thread instead of fresh allocations.
		std::vector<std::unique_ptr<FReceivedFrame>> Spares;
	};
}
