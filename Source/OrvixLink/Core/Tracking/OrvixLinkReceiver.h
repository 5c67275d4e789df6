#pragma once

#include "Core/Tracking/OrvixPoses.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Orvix
{
	class FUdpSocket;

	// The one UDP tracking receiver of the process. Game thread only; Poll never blocks.
	class FOrvixLinkReceiver
	{
	public:
		FOrvixLinkReceiver();
		~FOrvixLinkReceiver();
		FOrvixLinkReceiver(const FOrvixLinkReceiver&) = delete;
		FOrvixLinkReceiver& operator=(const FOrvixLinkReceiver&) = delete;

		// Opens or moves the socket if needed and drains what is waiting, at most once per frame.
		void Poll(int32_t Port);

		// CameraId 0 or negative follows whichever camera spoke last. OutPose untouched on false.
		bool GetLatest(int32_t CameraId, FOrvixCameraPose& OutPose) const;
		bool GetTalent(int32_t TalentId, FOrvixTalentPose& OutPose) const;

		int32_t GetBoundPort() const { return BoundPort; }
		const std::string& GetError() const { return Error; }
		int64_t GetPacketCount() const { return PacketCount; }

		void Close();

		// Pure decoders: false leaves OutPose untouched; true overwrites all but ReceivedTime.
		static bool DecodeFreeD(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose);
		static bool DecodeOrvix(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose);
		static bool DecodeTalent(const uint8_t* Data, int32_t Size, FOrvixTalentPose& OutPose);

	private:
		std::unique_ptr<FUdpSocket> Socket;
		int32_t BoundPort = 0;
		uint64_t LastPollFrame = ~uint64_t(0);
		int64_t PacketCount = 0;
		std::string Error;
		std::map<int32_t, FOrvixCameraPose> CameraPoses;
		std::map<int32_t, FOrvixTalentPose> TalentPoses;
		FOrvixCameraPose LastPose;
		bool bHasLastPose = false;
	};
}
