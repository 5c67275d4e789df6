#pragma once

#include "Core/Platform/OrvixApi.h"
#include "Core/Tracking/FreeDDecoder.h"
#include "Core/Tracking/OrvixDecoder.h"
#include "Core/Tracking/OrvixPoses.h"
#include "Core/Tracking/PoseHistory.h"
#include "Core/Tracking/TalentDecoder.h"
#include "Core/Tracking/TrackingOptions.h"
#include "Core/Tracking/TrackingSnapshot.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Orvix
{
	class FUdpSocket;
	struct FUdpReceiveBatch;

	// One datagram the receiver stored, as tools that watch every datagram see it.
	struct FOrvixReceivedDatagram
	{
		bool bTalent = false;
		FOrvixCameraPose Camera; // when not bTalent
		FOrvixTalentPose Talent; // when bTalent
		uint32_t SenderAddress = 0; // IPv4, host byte order
	};

	// The one UDP tracking receiver of the process. Game thread only; Poll never blocks.
	class ORVIXLINK_API FOrvixLinkReceiver
	{
	public:
		// The socket's receive buffer the receiver asks for.
		static constexpr int32_t DefaultReceiveBufferBytes = 262144;
		// At most this many datagrams are read per frame; the rest waits for the next frame.
		static constexpr int32_t MaxDatagramsPerPoll = 1000;

		FOrvixLinkReceiver();
		// A larger receive buffer for hosts that must hold more waiting datagrams than 256 KiB does
		// (Linux charges each small datagram several hundred bytes of buffer).
		explicit FOrvixLinkReceiver(int32_t InReceiveBufferBytes);
		~FOrvixLinkReceiver();
		FOrvixLinkReceiver(const FOrvixLinkReceiver&) = delete;
		FOrvixLinkReceiver& operator=(const FOrvixLinkReceiver&) = delete;

		// Opens or moves the socket if needed and drains what is waiting, at most once per frame
		// (FFrameCounter). A port outside 1 to 65535 cannot be opened and sets the error.
		void Poll(int32_t Port);

		// The lens, delay and allowed senders; callers pass them every frame, as they read the
		// settings. A new problem in them is logged once.
		void SetOptions(FOrvixTrackingOptions InOptions);
		const FOrvixTrackingOptions& GetOptions() const { return Options; }

		// What Poll does with each datagram it reads, for tools that replay datagrams.
		void HandleDatagram(const uint8_t* Data, int32_t Size, uint32_t SenderAddress);

		// CameraId 0 or negative follows whichever camera spoke last. With a tracking delay, the pose
		// as it was that long ago. OutPose untouched on false.
		bool GetLatest(int32_t CameraId, FOrvixCameraPose& OutPose) const;
		bool GetTalent(int32_t TalentId, FOrvixTalentPose& OutPose) const;

		// Every stored pose by its number, as received, for tools that list them all (camera 0 included).
		const std::map<int32_t, FOrvixCameraPose>& GetCameraPoses() const { return CameraPoses; }
		const std::map<int32_t, FOrvixTalentPose>& GetTalentPoses() const { return TalentPoses; }
		// Datagrams stored per number since construction.
		const std::map<int32_t, int64_t>& GetCameraCounts() const { return CameraCounts; }
		const std::map<int32_t, int64_t>& GetTalentCounts() const { return TalentCounts; }

		int32_t GetBoundPort() const { return BoundPort; }
		// The receive buffer the system granted the open socket (FUdpSocket::GetReceiveBufferBytes);
		// 0 while none is open.
		int32_t GetReceiveBufferBytes() const;
		const std::string& GetError() const { return Error; }
		int64_t GetPacketCount() const { return PacketCount; }
		// Datagrams dropped because their sender is not allowed, and the last such sender.
		int64_t GetRefusedCount() const { return RefusedCount; }
		uint32_t GetLastRefusedSender() const { return LastRefusedSender; }
		// Datagrams read from the socket, whatever they held.
		int64_t GetReadCount() const { return ReadCount; }
		// Datagrams the system dropped before they could be read (a flood outran the reads), where the
		// system tells; and when that count last grew (FClock seconds; negative: never).
		int64_t GetDroppedCount() const { return DroppedCount; }
		double GetLastDropTime() const { return LastDropTime; }
		// Bytes the pose history holds, for the memory figure.
		size_t GetHistoryBytes() const;

		// Called for every stored datagram, inside Poll; for tools only (one observer).
		void SetObserver(std::function<void(const FOrvixReceivedDatagram&)> InObserver) { Observer = std::move(InObserver); }

		// Ends the socket; poses, packet count and error survive. A later Poll opens it again.
		void Close();

		// A render cluster's secondary node: its poses come only from the primary's snapshots, and
		// Poll never opens a socket (an open one is closed).
		void SetFollowsPrimary(bool bInFollowsPrimary);
		bool FollowsPrimary() const { return bFollowsPrimary; }

		// What GetLatest and GetTalent answer this frame, the followed camera always among the cameras.
		FOrvixTrackingSnapshot TakeSnapshot(int32_t FollowedCameraId) const;
		// Replaces every pose with the snapshot's, which answer as they stand (no second delay).
		void ApplySnapshot(const FOrvixTrackingSnapshot& Snapshot);

		// Pure decoders with the default FreeD lens (see the decoders' own headers).
		static bool DecodeFreeD(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose)
		{
			return Orvix::DecodeFreeD(Data, Size, FOrvixFreeDLens(), OutPose);
		}
		static bool DecodeOrvix(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose)
		{
			return Orvix::DecodeOrvix(Data, Size, OutPose);
		}
		static bool DecodeTalent(const uint8_t* Data, int32_t Size, FOrvixTalentPose& OutPose)
		{
			return Orvix::DecodeTalent(Data, Size, OutPose);
		}

	private:
		void OpenSocket(int32_t Port);
		void ReadWaiting();
		bool IsAllowedSender(uint32_t SenderAddress) const;
		bool GetCameraPose(int32_t CameraId, FOrvixCameraPose& OutPose) const;
		double GetDelayedTime() const;

		int32_t ReceiveBufferBytes = DefaultReceiveBufferBytes;
		std::unique_ptr<FUdpSocket> Socket;
		// One fixed set of read slots, made with the first socket and kept.
		std::unique_ptr<FUdpReceiveBatch> Batch;
		int32_t BoundPort = 0;
		uint64_t LastPollFrame = ~uint64_t(0);
		int64_t PacketCount = 0;
		std::string Error;
		// The open failure last written to the log, so a retry every frame logs it once.
		std::string LoggedOpenFailure;
		FOrvixTrackingOptions Options;
		std::map<int32_t, FOrvixCameraPose> CameraPoses;
		std::map<int32_t, FOrvixTalentPose> TalentPoses;
		std::map<int32_t, int64_t> CameraCounts;
		std::map<int32_t, int64_t> TalentCounts;
		// Kept only while a delay is set.
		std::map<int32_t, TOrvixPoseHistory<FOrvixCameraPose>> CameraHistories;
		std::map<int32_t, TOrvixPoseHistory<FOrvixTalentPose>> TalentHistories;
		FOrvixCameraPose LastPose;
		bool bHasLastPose = false;
		int64_t RefusedCount = 0;
		uint32_t LastRefusedSender = 0;
		int64_t ReadCount = 0;
		int64_t DroppedCount = 0;
		// Drops counted on sockets closed since, so a new port does not reset the total.
		int64_t DroppedOnEarlierSockets = 0;
		double LastDropTime = -1.0;
		std::function<void(const FOrvixReceivedDatagram&)> Observer;
		bool bFollowsPrimary = false;
	};
}
