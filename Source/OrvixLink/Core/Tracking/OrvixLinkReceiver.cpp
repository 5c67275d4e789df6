/*
 * Receives UDP tracking datagrams and keeps the newest camera and talent pose per number,
 * optionally delayed through a pose history. Each frame the caller passes options with SetOptions
 * and calls Poll, which opens or moves the socket and drains up to MaxDatagramsPerPoll datagrams
 * into HandleDatagram. HandleDatagram filters by sender, tries the talent decoder, then the native
 * camera decoder, then FreeD with the options' lens. GetLatest, GetTalent and TakeSnapshot read
 * the stored poses, and while a delay is set they read the history instead. A cluster secondary
 * skips the socket and is fed by ApplySnapshot.
 */
#include "Core/Tracking/OrvixLinkReceiver.h"

#include "Core/Platform/Clock.h"
#include "Core/Platform/FrameCounter.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"

#include <algorithm>

namespace Orvix
{
	namespace
	{
		// A native pose keeps its camera number for this long against FreeD of the same number.
		constexpr double NativePrecedenceSeconds = 1.0;
		constexpr int32_t MaxPort = 65535;
	}

	FOrvixLinkReceiver::FOrvixLinkReceiver() = default;

	FOrvixLinkReceiver::FOrvixLinkReceiver(int32_t InReceiveBufferBytes) : ReceiveBufferBytes(InReceiveBufferBytes)
	{
	}

	FOrvixLinkReceiver::~FOrvixLinkReceiver()
	{
		Close();
	}

	int32_t FOrvixLinkReceiver::GetReceiveBufferBytes() const
	{
		return Socket ? Socket->GetReceiveBufferBytes() : 0;
	}

	void FOrvixLinkReceiver::Poll(int32_t Port)
	{
		const uint64_t Frame = FFrameCounter::Get();
		// A second call in the same frame with a different port still goes on, so a port change is
		// never held back a frame.
		if (Frame == LastPollFrame && Port == BoundPort)
		{
			return;
		}
		LastPollFrame = Frame;
		// LastPollFrame is updated first, so a secondary node's skipped frames still count as
		// polled.
		if (bFollowsPrimary)
		{
			return;
		}

		// A failed open leaves Socket null but BoundPort set to the port, so each later frame
		// tries again.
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

	void FOrvixLinkReceiver::SetOptions(FOrvixTrackingOptions InOptions)
	{
		// Callers pass options every frame, so only a changed problem is logged.
		if (!InOptions.Problem.empty() && InOptions.Problem != Options.Problem)
		{
			OrvixLog(LogOrvixLink, ELogVerbosity::Warning, "Tracking settings: " + InOptions.Problem);
		}
		if (InOptions.DelaySeconds <= 0.0)
		{
			// Without a delay nothing reads the history; a later delay starts from the next poses.
			CameraHistories.clear();
			TalentHistories.clear();
		}
		Options = std::move(InOptions);
		// The lookup set is always rebuilt from Sources, so it cannot disagree with the list it
		// came from.
		Options.AllowedSenders = FOrvixSenderSet(Options.Sources);
	}

	void FOrvixLinkReceiver::OpenSocket(int32_t Port)
	{
		// The old socket is released first, so its port is free before the new one is opened.
		Socket.reset();
		BoundPort = 0;
		std::string Reason = Printf("port %d is outside 1 to 65535", Port);
		// The settings file is not clamped: a port outside the range is refused rather than truncated
		// into another one, and 0 never means "any free port" here.
		if (Port >= 1 && Port <= MaxPort)
		{
			Socket = FUdpSocket::OpenReceiver(Port, ReceiveBufferBytes, Reason);
		}
		// Set even on failure, so the rest of the frame's polls of this port return early and
		// Error names it.
		BoundPort = Port;
		if (!Socket)
		{
			Error = Printf(
				"Could not listen on UDP port %d (another program uses it? Live Link's FreeD source on the same port must be removed)",
				Port);
			// Retried every frame: the system's reason goes to the log once per failure, not per frame.
			const std::string Failure = Printf("Could not listen on UDP port %d: %s", Port, Reason.c_str());
			if (Failure != LoggedOpenFailure)
			{
				OrvixLog(LogOrvixLink, ELogVerbosity::Warning, Failure);
				LoggedOpenFailure = Failure;
			}
			return;
		}
		if (!Batch)
		{
			Batch = std::make_unique<FUdpReceiveBatch>();
		}
		// The new socket's system count starts from zero; the drops counted so far are kept as a
		// base. Example: 40 dropped before, the new socket reports 5, total 45. -1 marks "not
		// reported yet".
		DroppedOnEarlierSockets = DroppedCount;
		Batch->SystemDropCount = -1;
		Error.clear();
		LoggedOpenFailure.clear();
	}

	void FOrvixLinkReceiver::ReadWaiting()
	{
		// No readiness call: reading until the socket runs dry tells the same at no extra cost.
		for (int32_t Read = 0; Read < MaxDatagramsPerPoll;)
		{
			// Example: with 990 already read this frame, at most 10 are asked for.
			const int32_t Wanted = (std::min)(MaxDatagramsPerPoll - Read, FUdpReceiveBatch::Capacity);
			const int32_t Count = Socket->ReceiveMany(*Batch, Wanted);
			for (int32_t Index = 0; Index < Count; ++Index)
			{
				HandleDatagram(Batch->GetSlot(Index), Batch->Sizes[Index], Batch->SenderAddresses[Index]);
			}
			Read += Count;
			ReadCount += Count;
			// The total only ever rises, and LastDropTime moves only when it does.
			if (Batch->SystemDropCount >= 0 && DroppedOnEarlierSockets + Batch->SystemDropCount > DroppedCount)
			{
				DroppedCount = DroppedOnEarlierSockets + Batch->SystemDropCount;
				LastDropTime = FClock::Seconds();
			}
			// Fewer than asked means the socket ran dry; otherwise the loop goes on until the
			// per-poll limit.
			if (Count < Wanted)
			{
				return;
			}
		}
	}

	bool FOrvixLinkReceiver::IsAllowedSender(uint32_t SenderAddress) const
	{
		if (Options.bRefuseEverySender)
		{
			return false;
		}
		// The refuse flag wins over everything; an empty source list lets every sender in.
		return Options.Sources.empty() || Options.AllowedSenders.Contains(SenderAddress);
	}

	void FOrvixLinkReceiver::HandleDatagram(const uint8_t* Data, int32_t Size, uint32_t SenderAddress)
	{
		if (!IsAllowedSender(SenderAddress))
		{
			++RefusedCount;
			LastRefusedSender = SenderAddress;
			return;
		}
		const bool bKeepHistory = Options.DelaySeconds > 0.0;

		FOrvixTalentPose Talent;
		// Talent is tried before any camera decoder.
		if (Orvix::DecodeTalent(Data, Size, Talent) && Talent.TalentId != 0)
		{
			Talent.ReceivedTime = FClock::Seconds();
			TalentPoses[Talent.TalentId] = Talent;
			++TalentCounts[Talent.TalentId];
			if (bKeepHistory)
			{
				TalentHistories[Talent.TalentId].Add(Talent);
			}
			if (Observer)
			{
				FOrvixReceivedDatagram Received;
				Received.bTalent = true;
				Received.Talent = Talent;
				Received.SenderAddress = SenderAddress;
				Observer(Received);
			}
			return;
		}

		FOrvixCameraPose Pose;
		// Native first; FreeD only when the native decode fails, decoded with the settings' lens.
		if (!Orvix::DecodeOrvix(Data, Size, Pose) && !Orvix::DecodeFreeD(Data, Size, Options.Lens, Pose))
		{
			return;
		}
		Pose.ReceivedTime = FClock::Seconds();
		const auto Existing = CameraPoses.find(Pose.CameraId);
		// A FreeD pose yields to a native pose of the same number for a second. Example: native
		// stored at 10.0, FreeD at 10.4 is dropped uncounted and unobserved; FreeD at 11.2 is
		// stored. A native pose always replaces.
		if (Existing != CameraPoses.end() && Existing->second.bNative && !Pose.bNative &&
			Pose.ReceivedTime - Existing->second.ReceivedTime < NativePrecedenceSeconds)
		{
			return;
		}
		CameraPoses[Pose.CameraId] = Pose;
		++CameraCounts[Pose.CameraId];
		if (bKeepHistory)
		{
			CameraHistories[Pose.CameraId].Add(Pose);
		}
		// Remembered for GetLatest and TakeSnapshot when no camera number is asked for.
		LastPose = Pose;
		bHasLastPose = true;
		++PacketCount;
		if (Observer)
		{
			FOrvixReceivedDatagram Received;
			Received.Camera = Pose;
			Received.SenderAddress = SenderAddress;
			Observer(Received);
		}
	}

	double FOrvixLinkReceiver::GetDelayedTime() const
	{
		return FClock::Seconds() - Options.DelaySeconds;
	}

	bool FOrvixLinkReceiver::GetLatest(int32_t CameraId, FOrvixCameraPose& OutPose) const
	{
		if (CameraId > 0)
		{
			return GetCameraPose(CameraId, OutPose);
		}
		// Whichever camera spoke last; camera number 0 is a number like any other here.
		return bHasLastPose && GetCameraPose(LastPose.CameraId, OutPose);
	}

	bool FOrvixLinkReceiver::GetCameraPose(int32_t CameraId, FOrvixCameraPose& OutPose) const
	{
		const auto Found = CameraPoses.find(CameraId);
		if (Found == CameraPoses.end())
		{
			return false;
		}
		const auto History = CameraHistories.find(CameraId);
		// Falls back to the newest stored pose when there is no delay, no history for this number
		// or the history is empty.
		if (Options.DelaySeconds <= 0.0 || History == CameraHistories.end() || !History->second.GetAt(GetDelayedTime(), OutPose))
		{
			OutPose = Found->second;
		}
		return true;
	}

	bool FOrvixLinkReceiver::GetTalent(int32_t TalentId, FOrvixTalentPose& OutPose) const
	{
		const auto Found = TalentPoses.find(TalentId);
		// Numbers 0 and below never answer, though the map is searched first.
		if (TalentId <= 0 || Found == TalentPoses.end())
		{
			return false;
		}
		const auto History = TalentHistories.find(TalentId);
		if (Options.DelaySeconds <= 0.0 || History == TalentHistories.end() || !History->second.GetAt(GetDelayedTime(), OutPose))
		{
			OutPose = Found->second;
		}
		return true;
	}

	size_t FOrvixLinkReceiver::GetHistoryBytes() const
	{
		size_t Bytes = 0;
		for (const auto& [Id, History] : CameraHistories)
		{
			Bytes += History.GetAllocatedBytes();
		}
		for (const auto& [Id, History] : TalentHistories)
		{
			Bytes += History.GetAllocatedBytes();
		}
		return Bytes;
	}

	void FOrvixLinkReceiver::SetFollowsPrimary(bool bInFollowsPrimary)
	{
		bFollowsPrimary = bInFollowsPrimary;
		if (bFollowsPrimary)
		{
			Close();
			Error.clear();
		}
	}

	FOrvixTrackingSnapshot FOrvixLinkReceiver::TakeSnapshot(int32_t FollowedCameraId) const
	{
		FOrvixTrackingSnapshot Snapshot;
		Snapshot.PacketCount = PacketCount;
		// A last camera counts only while its pose is still stored, for example after
		// ApplySnapshot replaced the poses.
		Snapshot.bHasLastCamera = bHasLastPose && CameraPoses.count(LastPose.CameraId) != 0;
		Snapshot.LastCameraId = Snapshot.bHasLastCamera ? LastPose.CameraId : 0;
		const auto AddCamera = [this, &Snapshot](int32_t CameraId) {
			FOrvixCameraPose Pose;
			if (static_cast<int32_t>(Snapshot.Cameras.size()) < FOrvixTrackingSnapshot::MaxCameras && GetCameraPose(CameraId, Pose))
			{
				Snapshot.Cameras.push_back(Pose);
			}
		};
		// The poses a frame reads come first, so the cap never leaves them out.
		const int32_t Followed = FollowedCameraId > 0 ? FollowedCameraId : Snapshot.LastCameraId;
		// When the followed number has no pose nothing is added; the cap still limits the rest.
		AddCamera(Followed);
		if (Snapshot.bHasLastCamera && Snapshot.LastCameraId != Followed)
		{
			AddCamera(Snapshot.LastCameraId);
		}
		// The map iterates by ascending number, so the lowest other numbers fill the remaining
		// places up to MaxCameras.
		for (const auto& [Id, Stored] : CameraPoses)
		{
			if (Id != Followed && !(Snapshot.bHasLastCamera && Id == Snapshot.LastCameraId))
			{
				AddCamera(Id);
			}
		}
		// Talents enter by ascending number until MaxTalents; GetTalent applies the delay as for
		// cameras.
		for (const auto& [Id, Stored] : TalentPoses)
		{
			FOrvixTalentPose Pose;
			if (static_cast<int32_t>(Snapshot.Talents.size()) < FOrvixTrackingSnapshot::MaxTalents && GetTalent(Id, Pose))
			{
				Snapshot.Talents.push_back(Pose);
			}
		}
		return Snapshot;
	}

	void FOrvixLinkReceiver::ApplySnapshot(const FOrvixTrackingSnapshot& Snapshot)
	{
		CameraPoses.clear();
		TalentPoses.clear();
		// Histories are cleared so the snapshot's poses, already delayed on the primary, answer as
		// they stand. Counts, refused and dropped totals are left alone.
		CameraHistories.clear();
		TalentHistories.clear();
		for (const FOrvixCameraPose& Pose : Snapshot.Cameras)
		{
			CameraPoses[Pose.CameraId] = Pose;
		}
		for (const FOrvixTalentPose& Pose : Snapshot.Talents)
		{
			TalentPoses[Pose.TalentId] = Pose;
		}
		const auto Last = CameraPoses.find(Snapshot.LastCameraId);
		// The last camera is restored only if the snapshot holds its pose.
		bHasLastPose = Snapshot.bHasLastCamera && Last != CameraPoses.end();
		if (bHasLastPose)
		{
			LastPose = Last->second;
		}
		PacketCount = Snapshot.PacketCount;
	}

	void FOrvixLinkReceiver::Close()
	{
		// Batch, Error and every pose survive; Poll reopens on its next call.
		Socket.reset();
		BoundPort = 0;
	}
}
