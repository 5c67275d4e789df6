#pragma once

#include "Core/Platform/OrvixApi.h"
#include "Core/Tracking/OrvixPoses.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Orvix
{
	class FUdpSocket;

	// The one UDP tracking receiver of the process. Game thread only; Poll never blocks.
	class ORVIXLINK_API FOrvixLinkReceiver
	{
	public:
		// The socket's receive buffer the receiver asks for.
		static constexpr int32_t DefaultReceiveBufferBytes = 262144;
		// At most this many datagrams are read per frame; the rest waits for the next frame.
		static constexpr int32_t MaxDatagramsPerPoll = 1000;
		// One fixed read buffer; no valid datagram is longer.
		static constexpr int32_t ReadBufferBytes = 512;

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

		// CameraId 0 or negative follows whichever camera spoke last. OutPose untouched on false.
		bool GetLatest(int32_t CameraId, FOrvixCameraPose& OutPose) const;
		bool GetTalent(int32_t TalentId, FOrvixTalentPose& OutPose) const;

		// Every stored pose by its number, for tools that list them all (camera 0 included).
		const std::map<int32_t, FOrvixCameraPose>& GetCameraPoses() const { return CameraPoses; }
		const std::map<int32_t, FOrvixTalentPose>& GetTalentPoses() const { return TalentPoses; }

		int32_t GetBoundPort() const { return BoundPort; }
		const std::string& GetError() const { return Error; }
		int64_t GetPacketCount() const { return PacketCount; }

		// Ends the socket; poses, packet count and error survive. A later Poll opens it again.
		void Close();

		// Pure decoders: false leaves OutPose untouched; true overwrites all but ReceivedTime.
		static bool DecodeFreeD(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose);
		static bool DecodeOrvix(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose);
		static bool DecodeTalent(const uint8_t* Data, int32_t Size, FOrvixTalentPose& OutPose);

	private:
		void OpenSocket(int32_t Port);
		void ReadWaiting();
		void Store(const uint8_t* Data, int32_t Size);

		int32_t ReceiveBufferBytes = DefaultReceiveBufferBytes;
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
