// A source of another module that depends on OrvixLink: it sees only OrvixLink's public include
// paths, its public dependencies and the engine, and uses what the module exports.
#include "OrvixLinkModule.h"

#include "OrvixCamera.h"
#include "OrvixCoreOwner.h"
#include "OrvixLinkReceiver.h"
#include "OrvixLinkSettings.h"
#include "OrvixLinkSubsystem.h"
#include "OrvixNdiInput.h"
#include "OrvixNdiOutput.h"
#include "OrvixTalentCard.h"

#include "Core/Ndi/OrvixNdiInput.h"

#include <string>
#include <vector>

namespace
{
	// Nothing in this file calls it; it only has to compile, showing that a dependent module can
	// reach the module's hub, the tracked camera, the talent card and the core NDI input.
	[[maybe_unused]] void UseOrvixLink(AOrvixCamera& Camera, AOrvixTalentCard& Card, const UOrvixLinkSettings& Settings)
	{
		FOrvixLinkModule& Module = FOrvixLinkModule::Get();
		Module.Hub.Receiver.Poll(Settings.Port);
		Orvix::FOrvixCameraPose Pose;
		[[maybe_unused]] const bool bHasPose = Module.Hub.Receiver.GetLatest(Settings.CameraId, Pose);
		[[maybe_unused]] const std::string Error = Module.Hub.Output.GetError();
		Module.Hub.Output.Stop();
		// Compares the hub's active camera with the camera actor's tracked camera by address.
		[[maybe_unused]] const bool bActive = Module.Hub.ActiveCamera.Get() == &Camera.GetTrackedCamera();

		[[maybe_unused]] const FTransform Stage = Camera.GetStageTransform();
		Card.RefreshStatus();

		// The core input takes a std::string name and fills a byte buffer plus the frame's width
		// and height.
		Orvix::FOrvixNdiInput Input("Studio (Talent 1)");
		Orvix::FOrvixFrameBytes Bytes;
		int32_t Width = 0;
		int32_t Height = 0;
		[[maybe_unused]] const bool bFetched = Input.Fetch(Bytes, Width, Height);
		Input.Stop();
	}

	// The classes as the module's documentation gives them, with the engine's types.
	[[maybe_unused]] void UseEngineTypedApi(const UOrvixLinkSettings& Settings)
	{
		FOrvixLinkModule& Module = FOrvixLinkModule::Get();
		// The engine-typed classes hang directly off the module, beside the Hub's core ones, and
		// use FString, TArray and int64 in place of the standard types.
		Module.Receiver.Poll(Settings.Port);
		FOrvixCameraPose Pose;
		if (Module.Receiver.GetLatest(Settings.CameraId, Pose))
		{
			[[maybe_unused]] const FVector Location = Pose.Location;
			[[maybe_unused]] const FRotator Rotation = Pose.Rotation;
			[[maybe_unused]] const double Age = Pose.ReceivedTime;
		}
		FOrvixTalentPose Talent;
		[[maybe_unused]] const bool bHasTalent = Module.Receiver.GetTalent(1, Talent);
		[[maybe_unused]] const FString& Error = Module.Receiver.GetError();
		[[maybe_unused]] const int64 Packets = Module.Receiver.GetPacketCount();
		[[maybe_unused]] const int32 Port = Module.Receiver.GetBoundPort();
		// A zeroed 29-byte array, the FreeD message length, is given to the static decoder; only
		// the form of the call matters here.
		const uint8 Datagram[29] = {};
		[[maybe_unused]] const bool bDecoded = FOrvixLinkReceiver::DecodeFreeD(Datagram, 29, Pose);

		[[maybe_unused]] const bool bSending = Module.Output.IsRunning();
		[[maybe_unused]] const FString OutputError = Module.Output.GetError();
		[[maybe_unused]] const int64 Sent = Module.Output.GetFramesSent();
		[[maybe_unused]] AOrvixCamera* Active = Module.ActiveCamera.Get();

		// TEXT builds the engine's wide string for the FString name.
		FOrvixNdiInput Input(TEXT("(Orvix Talent 1)"));
		TArray<uint8> Bytes;
		int32 Width = 0;
		int32 Height = 0;
		[[maybe_unused]] const bool bFetched = Input.Fetch(Bytes, Width, Height);
		// The engine-typed input also reports a status and the seconds since its last frame.
		[[maybe_unused]] const FString Status = Input.GetStatus();
		[[maybe_unused]] const double Seconds = Input.SecondsSinceFrame();
		Input.Stop();
	}
}
