#pragma once

#include "Core/Ndi/OrvixNdiApi.h"
#include "NdiStandIn/FrameHeader.h"
#include "NdiStandIn/LoopbackSocket.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::NdiStandIn
{
	// One announced source: listens on loopback and streams each frame to every receiver.
	// Each receiver has its own writer thread and a one-frame slot; a slow receiver loses
	// frames (the slot is overwritten) and one that stalls a frame is dropped, so sending
	// never waits for a receiver. At most MaxConnections receivers are served, each holding at
	// most two frames (one being written, one waiting); when all are taken, a newcomer replaces
	// the one furthest behind, so slow readers cannot lock a viewer out.
	class FStandInSender
	{
	public:
		static constexpr size_t MaxConnections = 16;

		static std::unique_ptr<FStandInSender> Create(const std::string& Name, std::string& OutError);
		~FStandInSender();
		FStandInSender(const FStandInSender&) = delete;
		FStandInSender& operator=(const FStandInSender&) = delete;

		// Copies the frame; the caller's bytes are free on return. False (with why) for a frame
		// the protocol cannot carry. A synthesized timecode becomes the time of the send, an
		// aspect of 0 the frame's width over its height.
		bool SendVideo(const NDIlib_video_frame_v2_t& Frame, std::string& OutError);
		// To every receiver connected now, in order with the video.
		bool SendMetadata(const NDIlib_metadata_frame_t& Frame, std::string& OutError);
		// Sent to each receiver as it connects, until cleared.
		bool AddConnectionMetadata(const NDIlib_metadata_frame_t& Frame, std::string& OutError);
		void ClearConnectionMetadata();
		// Receivers connected now, waiting up to TimeoutMs for a first one.
		int ConnectionCount(uint32_t TimeoutMs);
		// The receivers' tally together; true when it changed since the last call, waiting up to
		// TimeoutMs for a change.
		bool GetTally(NDIlib_tally_t& OutTally, uint32_t TimeoutMs);
		const NDIlib_source_t& SourceRecord() const { return Source; }
		// Bytes of the frames waiting for or being written to receivers (pooled spares excluded).
		size_t HeldFrameBytes() const { return Pool->HeldBytes.load(); }
		const std::string& FullName() const { return Name; }

	private:
		struct FConnection
		{
			FLoopbackSocket Socket;
			std::thread Thread;
			std::mutex Lock;
			std::condition_variable Wake;
			std::shared_ptr<const std::vector<uint8_t>> Pending;
			// Metadata is never overwritten by newer metadata or video; bounded all the same.
			std::deque<std::shared_ptr<const std::vector<uint8_t>>> PendingMetadata;
			bool bStop = false;
			// Bit 0 on program, bit 1 on preview, as the receiver last said.
			std::atomic<uint8_t> Tally = 0;
			std::atomic<bool> bGreeted = false;
			std::atomic<bool> bFinished = false;
			// Steady-clock nanoseconds when the frame being written was taken; 0 when idle.
			std::atomic<int64_t> BusySince = 0;
			// Dropped to make room; no longer counts towards MaxConnections.
			bool bEvicted = false; // under ConnectionsLock
		};

		// Frame buffers come back here when the last writer is done, so a steady stream of
		// large frames does not map and unmap fresh memory every frame.
		struct FBufferPool
		{
			std::mutex Lock;
			std::vector<std::unique_ptr<std::vector<uint8_t>>> Free;
			std::atomic<size_t> HeldBytes = 0;
		};

		FStandInSender() = default;
		std::shared_ptr<std::vector<uint8_t>> TakeBuffer(size_t Size);
		void AcceptLoop();
		// Under ConnectionsLock: room for one more receiver, made if need be by evicting the one
		// furthest behind (OutEvicted, to be stopped once the lock is released); false for none.
		bool MakeRoom(std::shared_ptr<FConnection>& OutEvicted);
		static void StopWriter(FConnection& Connection);
		static void WriteLoop(FConnection& Connection);
		// The receiver's tally messages; false when it closed or broke the protocol.
		static bool ReadTally(FConnection& Connection);
		static std::shared_ptr<const std::vector<uint8_t>> EncodeMetadata(const std::string& Text, int64_t Timecode);
		static bool MetadataText(const NDIlib_metadata_frame_t& Frame, std::string& OutText, std::string& OutError);
		std::vector<std::shared_ptr<FConnection>> SnapshotConnections();

		std::string Name;
		std::string Address;
		NDIlib_source_t Source{};
		std::vector<std::string> ConnectionMetadata; // under ConnectionsLock
		std::mutex TallyLock;
		uint8_t LastTally = 0; // under TallyLock
		EFrameRules Rules = EFrameRules::Strict;
		std::string AnnouncementPath;
		FLoopbackSocket Listener;
		std::thread AcceptThread;
		std::atomic<bool> bStopping = false;
		std::mutex ConnectionsLock;
		std::vector<std::shared_ptr<FConnection>> Connections;
		std::shared_ptr<FBufferPool> Pool = std::make_shared<FBufferPool>();
	};
}
