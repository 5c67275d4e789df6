#include "Cli/PlayLoop.h"

#include "Cli/Interrupt.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/StringFormat.h"
#include "Host/Engine/FramePacer.h"
#include "Host/Engine/PlaySession.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace Orvix::Cli
{
	namespace
	{
		const char* FocusMethodName(EOrvixFocusMethod Method)
		{
			switch (Method)
			{
			case EOrvixFocusMethod::DoNotOverride:
				return "do_not_override";
			case EOrvixFocusMethod::Manual:
				return "manual";
			case EOrvixFocusMethod::Tracking:
				return "tracking";
			case EOrvixFocusMethod::Disable:
				return "disable";
			}
			return "manual";
		}

		// The float's own shortest digits (23.76, not 23.760000228881836).
		double FloatForJson(float Value)
		{
			char Buffer[32];
			const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
			return std::strtod(std::string(Buffer, Result.ptr).c_str(), nullptr);
		}

		// Without negative zeros, which only confuse readers.
		double WithoutNegativeZero(double Value)
		{
			return Value + 0.0;
		}

		nlohmann::json FrameJson(uint64_t Frame, Host::FHostOrvixCamera& Camera)
		{
			const FTransform Placement = Camera.GetActorTransform();
			const FRotator Rotation = Placement.Rotator();
			nlohmann::json Line;
			Line["frame"] = Frame;
			Line["status"] = Camera.GetStatus();
			Line["location"] = {WithoutNegativeZero(Placement.Translation.X), WithoutNegativeZero(Placement.Translation.Y),
				WithoutNegativeZero(Placement.Translation.Z)};
			Line["rotation"] = {WithoutNegativeZero(Rotation.Pitch), WithoutNegativeZero(Rotation.Yaw), WithoutNegativeZero(Rotation.Roll)};
			if (const Host::FHostCineCamera* Lens = Camera.GetCineCamera())
			{
				Line["focal_length"] = FloatForJson(Lens->CurrentFocalLength);
				Line["sensor"] = {FloatForJson(Lens->Filmback.SensorWidth), FloatForJson(Lens->Filmback.SensorHeight)};
				Line["focus_method"] = FocusMethodName(Lens->FocusSettings.FocusMethod);
				Line["focus"] = FloatForJson(Lens->FocusSettings.ManualFocusDistance);
			}
			return Line;
		}

		std::string PlacementLine(Host::FHostOrvixCamera& Camera)
		{
			const FTransform Placement = Camera.GetActorTransform();
			const FRotator Rotation = Placement.Rotator();
			const Host::FHostCineCamera* Lens = Camera.GetCineCamera();
			return Printf("camera at (%.1f, %.1f, %.1f) cm, pitch %.1f yaw %.1f roll %.1f, focal length %.2f mm",
				WithoutNegativeZero(Placement.Translation.X), WithoutNegativeZero(Placement.Translation.Y),
				WithoutNegativeZero(Placement.Translation.Z), WithoutNegativeZero(Rotation.Pitch), WithoutNegativeZero(Rotation.Yaw),
				WithoutNegativeZero(Rotation.Roll), Lens ? static_cast<double>(Lens->CurrentFocalLength) : 0.0);
		}
	}

	int RunPlayLoop(const FPlayOptions& Options, std::ostream& Out, std::ostream& Err, const std::atomic<bool>* Stop)
	{
		std::error_code Error;
		if (!std::filesystem::is_directory(Options.ProjectDir, Error))
		{
			Err << "orvix-link play: project folder '" << Options.ProjectDir << "' does not exist\n";
			return 1;
		}

		FInterruptGuard Interrupt;
		Host::FPlaySession Session(
			{std::filesystem::path(Options.ProjectDir), Options.bEditor ? Host::EWorldType::Editor : Host::EWorldType::PIE});
		for (const std::string& Problem : Session.GetEngine().GetSettingsFile()->GetProblems())
		{
			Err << "orvix-link play: " << Problem << '\n';
		}
		Session.Start();

		Host::FFramePacer Pacer(Options.FramesPerSecond);
		const double StartTime = FClock::Seconds();
		double NextPlacementTime = StartTime;
		std::string LastStatus;
		for (int64_t Frame = 0;; ++Frame)
		{
			if (Options.Frames && Frame >= *Options.Frames)
			{
				break;
			}
			if (Options.Seconds && FClock::Seconds() - StartTime >= *Options.Seconds)
			{
				break;
			}
			if (FInterruptGuard::IsInterrupted() || (Stop && Stop->load()))
			{
				break;
			}
			const float DeltaSeconds = Frame == 0 ? static_cast<float>(Pacer.GetFrameInterval()) : Pacer.WaitForNextFrame();
			Session.Tick(DeltaSeconds);

			Host::FHostOrvixCamera& Camera = Session.GetCamera();
			if (Options.bJson)
			{
				Out << FrameJson(Session.GetEngine().Frame(), Camera).dump() << '\n';
			}
			else
			{
				if (Camera.GetStatus() != LastStatus)
				{
					LastStatus = Camera.GetStatus();
					Out << LastStatus << '\n';
				}
				if (Options.PlacementEverySeconds > 0.0 && FClock::Seconds() >= NextPlacementTime)
				{
					NextPlacementTime = FClock::Seconds() + Options.PlacementEverySeconds;
					Out << "  " << PlacementLine(Camera) << '\n';
				}
			}
			Out.flush();
		}
		return 0;
	}
}
