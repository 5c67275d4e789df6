#include "Core/Tracking/OrvixLinkReceiver.h"

#include "Core/Platform/Clock.h"
#include "Core/Platform/FrameCounter.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"

namespace Orvix
{
	namespace
	{
		// A native pose keeps its camera number for this long against FreeD of the same number.
		constexpr double NativePrecedenceSeconds = 1.0;
		constexpr int32_t MaxPort = 65535;
	}

	FOrvixLinkReceiver::FOrvixLinkReceiver() = default;

	FOrvixLinkReceiver::FOrvixLinkReceiver(int32_t InReceiveBufferBytes) : ReceiveBufferBytes(InReceiveBufferBytes) {}

	FOrvixLinkReceiver::~FOrvixLinkReceiver()
	{
		Close();
	}

	void FOrvixLinkReceiver::Poll(int32_t Port)
	{
		const uint64_t Frame = FFrameCounter::Get();
		if (Frame == LastPollFrame && Port == BoundPort)
		{
			return;
		}
		LastPollFrame = Frame;

		if (!Socket || Port != BoundPort)
		{
			OpenSocket(Port);
			if (!Socket)
			{
				return;
			}
		}
		ReadWaiting();
	}

	void FOrvixLinkReceiver::OpenSocket(int32_t Port)
	{
		Socket.reset();
		BoundPort = 0;
		std::string Reason;
		// The settings file is not clamped: a port outside the range is refused rather than truncated
		// into another one, and 0 never means "any free port" here.
		if (Port >= 1 && Port <= MaxPort)
		{
			Socket = FUdpSocket::OpenReceiver(Port, ReceiveBufferBytes, Reason);
		}
		BoundPort = Port;
		if (!Socket)
		{
			Error = Printf("Could not listen on UDP port %d (another program uses it? Live Link's FreeD source on the same port must be removed)", Port);
			return;
		}
		Error.clear();
	}

	void FOrvixLinkReceiver::ReadWaiting()
	{
		if (!Socket->HasPendingData())
		{
			return;
		}
		uint8_t Buffer[ReadBufferBytes];
		for (int32_t Read = 0; Read < MaxDatagramsPerPoll;)
		{
			int32_t Size = 0;
			if (!Socket->Recv(Buffer, ReadBufferBytes, Size) || Size <= 0)
			{
				return;
			}
			++Read;
			Store(Buffer, Size);
			if (!Socket->HasPendingData())
			{
				return;
			}
		}
	}

	void FOrvixLinkReceiver::Store(const uint8_t* Data, int32_t Size)
	{
		FOrvixTalentPose Talent;
		if (DecodeTalent(Data, Size, Talent) && Talent.TalentId != 0)
		{
			Talent.ReceivedTime = FClock::Seconds();
			TalentPoses[Talent.TalentId] = Talent;
			return;
		}

		FOrvixCameraPose Pose;
		if (!DecodeOrvix(Data, Size, Pose) && !DecodeFreeD(Data, Size, Pose))
		{
			return;
		}
		Pose.ReceivedTime = FClock::Seconds();
		const auto Existing = CameraPoses.find(Pose.CameraId);
		if (Existing != CameraPoses.end() && Existing->second.bNative && !Pose.bNative &&
			Pose.ReceivedTime - Existing->second.ReceivedTime < NativePrecedenceSeconds)
		{
			return;
		}
		CameraPoses[Pose.CameraId] = Pose;
		LastPose = Pose;
		bHasLastPose = true;
		++PacketCount;
	}

	bool FOrvixLinkReceiver::GetLatest(int32_t CameraId, FOrvixCameraPose& OutPose) const
	{
		if (CameraId <= 0)
		{
			if (!bHasLastPose)
			{
				return false;
			}
			OutPose = LastPose;
			return true;
		}
		const auto Found = CameraPoses.find(CameraId);
		if (Found == CameraPoses.end())
		{
			return false;
		}
		OutPose = Found->second;
		return true;
	}

	bool FOrvixLinkReceiver::GetTalent(int32_t TalentId, FOrvixTalentPose& OutPose) const
	{
		const auto Found = TalentPoses.find(TalentId);
		if (TalentId <= 0 || Found == TalentPoses.end())
		{
			return false;
		}
		OutPose = Found->second;
		return true;
	}

	void FOrvixLinkReceiver::Close()
	{
		Socket.reset();
		BoundPort = 0;
	}
}
