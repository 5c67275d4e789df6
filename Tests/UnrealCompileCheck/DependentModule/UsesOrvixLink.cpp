// A source of another module that depends on OrvixLink: it sees only OrvixLink's public include
// paths, its public dependencies and the engine, and uses what the module exports.
#include "OrvixLinkModule.h"

#include "OrvixCamera.h"
#include "OrvixCoreOwner.h"
#include "OrvixLinkSettings.h"
#include "OrvixLinkSubsystem.h"
#include "OrvixTalentCard.h"

#include "Core/Ndi/OrvixNdiInput.h"

#include <string>
#include <vector>

namespace
{
	[[maybe_unused]] void UseOrvixLink(AOrvixCamera& Camera, AOrvixTalentCard& Card, const UOrvixLinkSettings& Settings)
	{
		FOrvixLinkModule& Module = FOrvixLinkModule::Get();
		Module.Hub.Receiver.Poll(Settings.Port);
		Orvix::FOrvixCameraPose Pose;
		[[maybe_unused]] const bool bHasPose = Module.Hub.Receiver.GetLatest(Settings.CameraId, Pose);
		[[maybe_unused]] const std::string Error = Module.Hub.Output.GetError();
		Module.Hub.Output.Stop();
		[[maybe_unused]] const bool bActive = Module.Hub.ActiveCamera.Get() == &Camera.GetTrackedCamera();

		[[maybe_unused]] const FTransform Stage = Camera.GetStageTransform();
		Card.RefreshStatus();

		Orvix::FOrvixNdiInput Input("Studio (Talent 1)");
		Orvix::FOrvixFrameBytes Bytes;
		int32_t Width = 0;
		int32_t Height = 0;
		[[maybe_unused]] const bool bFetched = Input.Fetch(Bytes, Width, Height);
		Input.Stop();
	}
}
