/*
 * Builds the link's one-line status from the receiver's state and the latest pose. The causes are
 * checked in a fixed order and the first that applies wins: a receiver error, a settings problem,
 * no pose yet (following the primary, then listening), a stale pose while datagrams are dropped, a
 * stale pose alone, and last the live summary.
 */
#include "Core/Camera/CameraStatus.h"

#include "Core/Camera/OrvixTrackedCamera.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Tracking/OrvixLinkReceiver.h"

namespace Orvix
{
	std::string MakeCameraStatus(const FOrvixLinkReceiver& Receiver, bool bHavePose, const FOrvixCameraPose& Pose, double Now)
	{
		constexpr double StoppedSendingSeconds = FOrvixTrackedCamera::StoppedSendingSeconds;
		if (!Receiver.GetError().empty())
		{
			return Receiver.GetError();
		}
		if (!Receiver.GetOptions().Problem.empty())
		{
			return "Tracking settings: " + Receiver.GetOptions().Problem;
		}
		if (!bHavePose && Receiver.FollowsPrimary())
		{
			return "Following the cluster's primary node, nothing from Orvix yet";
		}
		if (!bHavePose)
		{
			return Printf("Listening on UDP %d, nothing from Orvix yet. In Orvix: Virtual Production > Unreal Engine > "
						  "Send the program camera.",
				Receiver.GetBoundPort());
		}
		// Stale and dropping at once: with Now 10.0, the pose received at 7.0 (3 s old) and the
		// last drop at 9.0 (1 s ago), the flood message wins. A negative last drop time skips this
		// branch.
		if (Now - Pose.ReceivedTime > StoppedSendingSeconds && Receiver.GetLastDropTime() >= 0.0 &&
			Now - Receiver.GetLastDropTime() <= StoppedSendingSeconds)
		{
			// A flood, not a quiet host: the camera's datagrams are among those the system drops.
			return Printf("Tracking datagrams are being dropped (%lld so far): too many arrive (last camera %.0f s ago)",
				static_cast<long long>(Receiver.GetDroppedCount()), Now - Pose.ReceivedTime);
		}
		if (Now - Pose.ReceivedTime > StoppedSendingSeconds)
		{
			return Printf("Orvix stopped sending (last camera %.0f s ago)", Now - Pose.ReceivedTime);
		}
		std::string Status = Printf("Following Orvix camera %d (%s) - %lld packets - FOV %.1f", Pose.CameraId,
			Pose.bNative ? "exact" : "FreeD", static_cast<long long>(Receiver.GetPacketCount()), static_cast<double>(Pose.FieldOfView));
		// A zero or negative delay adds nothing; 0.04 s shows as "40 ms".
		if (Receiver.GetOptions().DelaySeconds > 0.0)
		{
			Status += Printf(" - tracking delay %.0f ms", Receiver.GetOptions().DelaySeconds * 1000.0);
		}
		return Status;
	}
}
