/*
 * Keeps every render-cluster node on the primary's tracking. The primary polls the receiver and
 * shares a numbered, timed snapshot. Each secondary decodes it, shifts its receive times onto its
 * own clock and replaces its receiver's poses. Sequence is the primary's counter or, on a
 * secondary, the last number applied, which lets repeats be dropped. LoggedProblem holds the last
 * warning, so a lasting fault is logged once until a record applies again.
 */
#include "Core/Cluster/OrvixClusterSync.h"

#include "Core/Cluster/ClusterChannel.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/Log.h"
#include "Core/Settings/OrvixLinkSettings.h"
#include "Core/Settings/TrackingSettings.h"
#include "Core/Tracking/OrvixLinkReceiver.h"

namespace Orvix
{
	FOrvixClusterFrame FOrvixClusterSync::CaptureFrame(FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings)
	{
		PollTracking(Receiver, Settings);
		FOrvixClusterFrame Frame;
		// Pre-increment: the first frame is 1, so 0 stays "none yet".
		Frame.Sequence = ++Sequence;
		Frame.PrimaryTime = FClock::Seconds();
		Frame.Tracking = Receiver.TakeSnapshot(Settings.CameraId);
		return Frame;
	}

	bool FOrvixClusterSync::ApplyFrame(std::span<const uint8_t> Record, FOrvixLinkReceiver& Receiver, std::string& OutError)
	{
		FOrvixClusterFrame Frame;
		// The && stops at a decode failure, so OutError then holds the decode's rule and the
		// receiver is not touched.
		return DecodeClusterFrame(Record, Frame, OutError) && ApplyFrame(Frame, Receiver, OutError);
	}

	bool FOrvixClusterSync::ApplyFrame(const FOrvixClusterFrame& Frame, FOrvixLinkReceiver& Receiver, std::string& OutError)
	{
		// A record the channel sends again is applied once: a later frame's apply would move the
		// receive times again. A lower number is a primary that started over, and is taken.
		if (Frame.Sequence == Sequence)
		{
			OutError = "cluster frame " + std::to_string(Frame.Sequence) + " was applied already";
			return false;
		}
		FOrvixTrackingSnapshot Tracking = Frame.Tracking;
		// Clocks differ between machines; ages do not.
		const double Shift = FClock::Seconds() - Frame.PrimaryTime;
		for (FOrvixCameraPose& Pose : Tracking.Cameras)
		{
			Pose.ReceivedTime += Shift;
		}
		for (FOrvixTalentPose& Pose : Tracking.Talents)
		{
			Pose.ReceivedTime += Shift;
		}
		Receiver.ApplySnapshot(Tracking);
		// Set only once applied, so a refused repeat leaves it unchanged.
		Sequence = Frame.Sequence;
		return true;
	}

	void FOrvixClusterSync::SyncBeforeTick(IOrvixClusterChannel& Channel, FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings)
	{
		if (Node.bPrimary)
		{
			// The primary never applies its own record; its receiver already holds these poses.
			Channel.ShareFrame_GameThread(EncodeClusterFrame(CaptureFrame(Receiver, Settings)));
			return;
		}
		std::vector<uint8_t> Record;
		if (!Channel.ReceiveFrame_GameThread(Record))
		{
			ReportProblem("no tracking from the cluster's primary node this frame; keeping the last poses");
			return;
		}
		FOrvixClusterFrame Frame;
		if (std::string Error; !DecodeClusterFrame(Record, Frame, Error))
		{
			ReportProblem(Error);
			return;
		}
		// Decode succeeded; repeats are filtered inside.
		ApplyReadFrame(Frame, Receiver);
	}

	bool FOrvixClusterSync::ApplyFrameText(std::string_view Text, FOrvixLinkReceiver& Receiver)
	{
		FOrvixClusterFrame Frame;
		if (std::string Error; !DecodeClusterFrameText(Text, Frame, Error))
		{
			ReportProblem(Error);
			return false;
		}
		ApplyReadFrame(Frame, Receiver);
		return true;
	}

	void FOrvixClusterSync::ApplyReadFrame(const FOrvixClusterFrame& Frame, FOrvixLinkReceiver& Receiver)
	{
		// A repeat is dropped silently: it is not reported, and it does not count as tracking
		// coming back.
		if (std::string Repeated; !ApplyFrame(Frame, Receiver, Repeated))
		{
			return;
		}
		// Clearing lets the next problem be logged again; the "again" line appears only after a
		// logged problem.
		if (!LoggedProblem.empty())
		{
			OrvixLog(LogOrvixLink, ELogVerbosity::Log, "Cluster: tracking from the primary node again");
			LoggedProblem.clear();
		}
	}

	void FOrvixClusterSync::ReportProblem(const std::string& Problem)
	{
		// Once while it lasts, not once a frame.
		if (Problem == LoggedProblem)
		{
			return;
		}
		OrvixLog(LogOrvixLink, ELogVerbosity::Warning, "Cluster: " + Problem);
		LoggedProblem = Problem;
	}
}
