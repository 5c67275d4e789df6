/*
 * Runs a headless Play session frame by frame and reports its state. RunPlayLoop checks the
 * project folder, chooses the NDI runtime, and builds and starts an FPlaySession from the options.
 * It can join a loopback cluster, whose sync runs in the engine's pre-tick phase, and can add a
 * Live Link source. Each frame waits on an FFramePacer, ticks the session and stops on a picture
 * error; it then prints either one JSON object from FrameJson or text lines that FStatusPrinter
 * writes only when they change. The loop ends on a frame or time limit, Ctrl-C, the caller's Stop
 * flag, or OnFrame returning false.
 */
#include "Cli/PlayLoop.h"

#include "Cli/JsonLine.h"
#include "Cli/Ndi/NdiRuntimeChoice.h"
#include "Cli/StopSignal.h"
#include "Core/Cluster/OrvixClusterSync.h"
#include "Core/Capture/NdiSourceName.h"
#include "Core/Module/OrvixLinkHub.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/Utf8Text.h"
#include "Core/Settings/SettingsSource.h"
#include "Host/Engine/FramePacer.h"
#include "Host/Cluster/LoopbackClusterChannel.h"
#include "Host/Engine/PlaySession.h"
#include "Host/LiveLink/HostLiveLinkClient.h"
#include "Host/LiveLink/HostLiveLinkSource.h"
#include "Host/Play/HostOrvixLinkSubsystem.h"
#include "Host/Render/HostCaptureEngine.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
			// An enum value outside the switch falls back to "manual".
			return "manual";
		}

		// The float's own shortest digits (23.76, not 23.760000228881836).
		double FloatForJson(float Value)
		{
			// Without a format, to_chars writes the shortest text that reads back to the same
			// float, and 32 bytes hold any such text. strtod then yields the double closest to
			// that text.
			char Buffer[32];
			const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
			return std::strtod(std::string(Buffer, Result.ptr).c_str(), nullptr);
		}

		// Without negative zeros, which only confuse readers.
		double WithoutNegativeZero(double Value)
		{
			// Adding +0.0 turns -0.0 into +0.0 and leaves every other value unchanged.
			return Value + 0.0;
		}

		// Null in the editor world, which has no play director.
		const FOrvixPlayDirector* FindDirector(Host::FPlaySession& Session)
		{
			// Gives the address of the subsystem's director; the result is null only when the
			// world has no such subsystem.
			Host::FHostOrvixLinkSubsystem* Subsystem = Session.GetWorld().FindSubsystem<Host::FHostOrvixLinkSubsystem>();
			return Subsystem ? &Subsystem->GetDirector() : nullptr;
		}

		// The system clock in Unix seconds, for lining tracking up with pictures from other machines.
		double WallSeconds()
		{
			return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
		}

		const char* RoleName(EOrvixLiveLinkRole Role)
		{
			return Role == EOrvixLiveLinkRole::Camera ? "camera" : "transform";
		}

		// The source's status and each subject as the client holds it: static data and last frame.
		nlohmann::json LiveLinkJson(const Host::FHostLiveLinkSource& Source, const Host::FHostLiveLinkClient& Client)
		{
			// Starts as an empty array, so "subjects" is [] rather than null when the client holds
			// no subjects.
			nlohmann::json Subjects = nlohmann::json::array();
			for (const auto& [Name, Subject] : Client.GetSubjects())
			{
				const FOrvixLiveLinkFrameData& Frame = Subject.LastFrame;
				const FRotator Rotation = Frame.Transform.Rotator();
				nlohmann::json Entry = {{"name", Name}, {"role", RoleName(Subject.Role)}, {"frames", Subject.FramePushes},
					{"world_time", Frame.WorldTime},
					{"location",
						{WithoutNegativeZero(Frame.Transform.Translation.X), WithoutNegativeZero(Frame.Transform.Translation.Y),
							WithoutNegativeZero(Frame.Transform.Translation.Z)}},
					{"rotation",
						{WithoutNegativeZero(Rotation.Pitch), WithoutNegativeZero(Rotation.Yaw), WithoutNegativeZero(Rotation.Roll)}}};
				// Transform subjects carry a scale, and every other role gets the lens fields as a
				// camera.
				if (Subject.Role == EOrvixLiveLinkRole::Transform)
				{
					Entry["scale"] = {Frame.Transform.Scale3D.X, Frame.Transform.Scale3D.Y, Frame.Transform.Scale3D.Z};
				}
				else
				{
					const FOrvixLiveLinkStaticData& Static = Subject.StaticData;
					Entry["field_of_view"] = FloatForJson(Frame.FieldOfView);
					Entry["focal_length"] = FloatForJson(Frame.FocalLength);
					Entry["filmback"] = {FloatForJson(Static.FilmBackWidth), FloatForJson(Static.FilmBackHeight)};
					// Fields that the static data marks as unsupported are written as JSON null.
					Entry["aspect_ratio"] =
						Static.bIsAspectRatioSupported ? nlohmann::json(FloatForJson(Frame.AspectRatio)) : nlohmann::json();
					Entry["focus"] =
						Static.bIsFocusDistanceSupported ? nlohmann::json(FloatForJson(Frame.FocusDistance)) : nlohmann::json();
				}
				Subjects.push_back(std::move(Entry));
			}
			return {{"status", Source.GetStatus()}, {"subjects", std::move(Subjects)}};
		}

		std::string LiveLinkLine(const Host::FHostLiveLinkClient& Client)
		{
			std::string Line = "Live Link:";
			for (const auto& [Name, Subject] : Client.GetSubjects())
			{
				// The first name follows the colon after a space, and later names follow a comma,
				// as in "Live Link: A, B". With no subjects the line reads "Live Link: no
				// subjects".
				Line += (Line.back() == ':' ? " " : ", ") + Name;
			}
			return Line.back() == ':' ? Line + " no subjects" : Line;
		}

		nlohmann::json FrameJson(uint64_t Frame, double Wall, Host::FPlaySession& Session, const FOrvixClusterSync* Cluster)
		{
			nlohmann::json Line;
			Line["frame"] = Frame;
			// The node and cluster frame appear only when a cluster sync exists.
			if (Cluster)
			{
				Line["node"] = Cluster->GetNode().NodeId;
				Line["cluster_frame"] = Cluster->GetSequence();
			}
			Line["wall"] = Wall;
			const FSessionStatus Status = FSessionStatus::Read(Session);
			Line["status"] = Status.Camera;
			Line["talents"] = nlohmann::json::array();
			if (const FOrvixPlayDirector* Director = FindDirector(Session))
			{
				for (const auto& [Number, Card] : Director->GetTalentCards())
				{
					if (const FOrvixTalentCardLogic* Logic = Card.Get())
					{
						Line["talents"].push_back({{"number", Number}, {"status", Logic->GetStatus()}});
					}
				}
			}
			const FOrvixNdiOutput& Output = Session.GetEngine().GetHub().Output;
			Line["ndi_running"] = Output.IsRunning();
			Line["ndi_frames_sent"] = Output.GetFramesSent();
			Line["ndi_error"] = Output.GetError();
			const int32_t Receivers = Output.GetReceiverCount();
			// A negative receiver count is written as null, just as FramesLine leaves it out.
			Line["ndi_receivers"] = Receivers < 0 ? nlohmann::json() : nlohmann::json(Receivers);
			Line["ndi_on_program"] = Output.IsOnProgram();
			Line["ndi_on_preview"] = Output.IsOnPreview();
			Host::FHostOrvixCamera* CameraActor = Session.FindCamera();
			// Without a camera the line has no placement or lens fields.
			if (!CameraActor)
			{
				return Line;
			}
			Host::FHostOrvixCamera& Camera = *CameraActor;
			const FTransform Placement = Camera.GetActorTransform();
			const FRotator Rotation = Placement.Rotator();
			Line["location"] = {WithoutNegativeZero(Placement.Translation.X), WithoutNegativeZero(Placement.Translation.Y),
				WithoutNegativeZero(Placement.Translation.Z)};
			Line["rotation"] = {WithoutNegativeZero(Rotation.Pitch), WithoutNegativeZero(Rotation.Yaw), WithoutNegativeZero(Rotation.Roll)};
			// Lens fields appear only when the camera has a cine camera.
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
			// Without a lens, the focal length prints as 0.00 mm.
			return Printf("camera at (%.1f, %.1f, %.1f) cm, pitch %.1f yaw %.1f roll %.1f, focal length %.2f mm",
				WithoutNegativeZero(Placement.Translation.X), WithoutNegativeZero(Placement.Translation.Y),
				WithoutNegativeZero(Placement.Translation.Z), WithoutNegativeZero(Rotation.Pitch), WithoutNegativeZero(Rotation.Yaw),
				WithoutNegativeZero(Rotation.Roll), Lens ? static_cast<double>(Lens->CurrentFocalLength) : 0.0);
		}
	}

	namespace
	{
		// Text mode: each status line when it changes; the editor's own world sends no picture, so
		// it has no NDI lines.
		class FStatusPrinter
		{
		public:
			// Options is held by reference, so the FPlayOptions passed in must outlive the
			// printer.
			explicit FStatusPrinter(const FPlayOptions& InOptions) : Options(InOptions) {}

			void Print(const FSessionStatus& Status, std::ostream& Out)
			{
				if (Status.Camera != Shown.Camera)
				{
					Out << ToValidUtf8(Status.Camera) << '\n';
				}
				for (const std::string& Line : Status.Talents)
				{
					// A talent line prints when no identical line was shown last time, so a card
					// whose status text changes prints its new line. A card that disappears prints
					// nothing.
					if (std::find(Shown.Talents.begin(), Shown.Talents.end(), Line) == Shown.Talents.end())
					{
						Out << ToValidUtf8(Line) << '\n';
					}
				}
				// Shown is updated before the editor return, so editor runs still track the camera
				// and talent lines.
				Shown.Camera = Status.Camera;
				Shown.Talents = Status.Talents;
				if (Options.bEditor)
				{
					return;
				}
				if (Status.Picture != Shown.Picture)
				{
					Out << ToValidUtf8(Status.Picture) << '\n';
					Shown.Picture = Status.Picture;
				}
				// The count moves every frame: shown at most once per PictureEverySeconds.
				const double Now = FClock::Seconds();
				// Example: with PictureEverySeconds at 5, the frame count prints at most every 5
				// s, and only if it moved; 0 or less turns it off. NextFramesTime starts at 0, so
				// the first change prints at once.
				if (Options.PictureEverySeconds > 0.0 && Status.PictureFrames != Shown.PictureFrames && Now >= NextFramesTime)
				{
					Out << Status.FramesLine() << '\n';
					NextFramesTime = Now + Options.PictureEverySeconds;
					Shown.PictureFrames = Status.PictureFrames;
				}
			}

		private:
			const FPlayOptions& Options;
			FSessionStatus Shown;
			double NextFramesTime = 0.0;
		};
	}

	std::string FSessionStatus::FramesLine() const
	{
		// Example: "NDI: 1 frame sent - 2 receivers, on program". A negative receiver count leaves
		// the receiver part out.
		std::string Line = Printf("NDI: %lld %s sent", static_cast<long long>(PictureFrames), PictureFrames == 1 ? "frame" : "frames");
		if (PictureReceivers >= 0)
		{
			Line += Printf(" - %d %s", PictureReceivers, PictureReceivers == 1 ? "receiver" : "receivers");
		}
		if (bOnProgram || bOnPreview)
		{
			Line += bOnProgram && bOnPreview ? ", on program and preview" : bOnProgram ? ", on program" : ", on preview";
		}
		return Line;
	}

	FSessionStatus FSessionStatus::Read(Host::FPlaySession& Session)
	{
		FSessionStatus Status;
		const Host::FHostOrvixCamera* Camera = Session.FindCamera();
		Status.Camera = Camera ? Camera->GetStatus() : "No Orvix Camera in the level, and Auto Spawn Camera is off";
		if (const FOrvixPlayDirector* Director = FindDirector(Session))
		{
			for (const auto& [Number, Card] : Director->GetTalentCards())
			{
				if (const FOrvixTalentCardLogic* Logic = Card.Get())
				{
					Status.Talents.push_back(Printf("Talent %d: %s", Number, Logic->GetStatus().c_str()));
				}
			}
		}
		const FOrvixNdiOutput& Output = Session.GetEngine().GetHub().Output;
		const std::string Error = Output.GetError();
		// Running takes priority over any error text. When stopped, an empty error reads "NDI:
		// off".
		Status.Picture = Output.IsRunning() ? "NDI: sending the Play window" : Error.empty() ? "NDI: off" : "NDI: " + Error;
		Status.PictureFrames = Output.GetFramesSent();
		Status.PictureReceivers = Output.GetReceiverCount();
		Status.bOnProgram = Output.IsOnProgram();
		Status.bOnPreview = Output.IsOnPreview();
		return Status;
	}

	int RunPlayLoop(const FPlayOptions& Options, std::ostream& Out, std::ostream& Err, const std::atomic<bool>* Stop)
	{
		std::error_code Error;
		// With the error_code overload, an unreadable path counts as missing instead of throwing.
		if (!std::filesystem::is_directory(Options.ProjectDir, Error))
		{
			Err << "orvix-link play: project folder '" << Options.ProjectDir << "' does not exist\n";
			return 1;
		}

		// The picture goes out through whichever runtime is installed, else the stand-in.
		const FNdiRuntimeChoice Runtime = ChooseNdiRuntime();
		// The note is printed only in text mode, and not for the editor world.
		if (!Runtime.Note.empty() && !Options.bJson && !Options.bEditor)
		{
			Out << Runtime.Note << '\n';
		}

		// Kept alive for the whole run; the loop polls FStopSignal::IsStopRequested each frame.
		const FStopSignal CtrlC;
		Host::FPlaySessionOptions SessionOptions;
		SessionOptions.ProjectDir = std::filesystem::path(Options.ProjectDir);
		SessionOptions.WorldType = Options.bEditor ? Host::EWorldType::Editor : Host::EWorldType::PIE;
		// The editor world has no play director to add a camera, so its level always has one.
		SessionOptions.bLevelHasCamera = !Options.bEmptyLevel || Options.bEditor;
		SessionOptions.MakeVideo = Options.MakeVideo;
		SessionOptions.PlayWindow.ClientSize = Options.WindowSize;
		SessionOptions.PlayWindow.Format = Options.WindowFormat;
		SessionOptions.PlayWindow.bMaximized = Options.bMaximized;
		Host::FPlaySession Session(SessionOptions);
		// Problems in the settings file are reported but do not stop the run.
		for (const std::string& Problem : Session.GetEngine().GetSettingsFile()->GetProblems())
		{
			Err << "orvix-link play: " << Session.GetEngine().GetSettingsFile()->GetPath().string() << ": " << Problem << '\n';
		}
		std::unique_ptr<Host::FLoopbackClusterChannel> ClusterChannel;
		std::unique_ptr<FOrvixClusterSync> ClusterSync;
		if (!Options.ClusterNode.empty())
		{
			std::string Problem;
			Host::FClusterAddress Address;
			const FOrvixClusterNode Node{Options.ClusterNode, Options.bClusterPrimary};
			// A bad node id or address is a usage error and returns 2, while a channel that cannot
			// open returns 1 below.
			if (!IsValidClusterNodeId(Node.NodeId, Problem) || !Host::ParseClusterAddress(Options.ClusterAddress, Address, Problem))
			{
				Err << "orvix-link play: " << Problem << '\n';
				return 2;
			}
			// The primary is told how many other nodes to expect, which is ClusterNodes minus
			// itself: --cluster-nodes 3 gives 2.
			ClusterChannel = Node.bPrimary ? Host::FLoopbackClusterChannel::OpenPrimary(Address, Options.ClusterNodes - 1, {}, Problem)
										   : Host::FLoopbackClusterChannel::OpenSecondary(Address, Node.NodeId, {}, Problem);
			if (!ClusterChannel)
			{
				Err << "orvix-link play: " << Problem << '\n';
				return 1;
			}
			FOrvixLinkHub& Hub = Session.GetEngine().GetHub();
			Hub.JoinCluster(Node);
			ClusterSync = std::make_unique<FOrvixClusterSync>(Node);
			// Before the frame ticks, as nDisplay syncs its pre-tick objects.
			Session.GetEngine().GetPreTickPhase().AddTicker(
				"OrvixClusterSync", [&Hub, &Channel = *ClusterChannel, &Sync = *ClusterSync](float) {
					Sync.SyncBeforeTick(Channel, Hub.Receiver, Hub.GetContext().Settings.Read());
					return true;
				});
		}
		Session.Start();

		// Added after the play start, as a crew adds it in the Live Link panel; gone before the session.
		Host::FHostLiveLinkClient LiveLinkClient;
		std::unique_ptr<Host::FHostLiveLinkSource> LiveLinkSource;
		if (Options.bLiveLink)
		{
			// Declared after the client, so it is destroyed before the client it feeds.
			LiveLinkSource = std::make_unique<Host::FHostLiveLinkSource>(Session.GetEngine(), LiveLinkClient);
		}
		// Holds the last Live Link line printed. It starts empty, so the first line always prints.
		std::string ShownLiveLink;

		Host::FFramePacer Pacer(Options.FramesPerSecond);
		const double StartTime = FClock::Seconds();
		double NextPlacementTime = StartTime;
		FStatusPrinter Printer(Options);
		for (int64_t Frame = 0;; ++Frame)
		{
			// Limits are checked before the tick, so --frames 10 ticks frames 0 to 9 unless
			// another stop comes first.
			if (Options.Frames && Frame >= *Options.Frames)
			{
				break;
			}
			if (Options.Seconds && FClock::Seconds() - StartTime >= *Options.Seconds)
			{
				break;
			}
			if (FStopSignal::IsStopRequested() || (Stop && Stop->load()))
			{
				break;
			}
			// Frame 0 ticks at once, with the nominal interval as its delta. Later frames take
			// their delta from the pacer's wait.
			const float DeltaSeconds = Frame == 0 ? static_cast<float>(Pacer.GetFrameInterval()) : Pacer.WaitForNextFrame();
			// The camera's tick, which applies the pose, comes first in the frame.
			const double Wall = WallSeconds();
			Session.Tick(DeltaSeconds);
			// A picture error ends the run with 1 on any frame, not only the first.
			if (const std::string Problem = Session.GetEngine().GetCapture().Renderer.GetPictureError(); !Problem.empty())
			{
				Err << "orvix-link play: cannot start: " << Problem << '\n';
				return 1;
			}

			if (Options.bJson)
			{
				// The frame number comes from the engine's own counter, not from the loop's Frame.
				nlohmann::json Line = FrameJson(Session.GetEngine().Frame(), Wall, Session, ClusterSync.get());
				if (LiveLinkSource)
				{
					Line["live_link"] = LiveLinkJson(*LiveLinkSource, LiveLinkClient);
				}
				Out << JsonLine(Line) << '\n';
			}
			else
			{
				Printer.Print(FSessionStatus::Read(Session), Out);
				// The Live Link line is printed only when the subject list changes.
				if (LiveLinkSource && LiveLinkLine(LiveLinkClient) != ShownLiveLink)
				{
					ShownLiveLink = LiveLinkLine(LiveLinkClient);
					Out << ToValidUtf8(ShownLiveLink) << '\n';
				}
				Host::FHostOrvixCamera* Camera = Session.FindCamera();
				if (Camera && Options.PlacementEverySeconds > 0.0 && FClock::Seconds() >= NextPlacementTime)
				{
					// The next placement time is counted from now, so the placement line prints at
					// most once per PlacementEverySeconds.
					NextPlacementTime = FClock::Seconds() + Options.PlacementEverySeconds;
					Out << "  " << PlacementLine(*Camera) << '\n';
				}
			}
			// Flushed each frame, so the output can be followed live through a pipe.
			Out.flush();
			// OnFrame lets the caller inspect the session after each frame and end the loop.
			if (Options.OnFrame && !Options.OnFrame(Session))
			{
				break;
			}
		}
		if (!Options.bJson && !Options.bEditor)
		{
			// The closing frame count is printed only in text mode, and not for the editor world,
			// which sends no picture.
			Out << FSessionStatus::Read(Session).FramesLine() << '\n';
		}
		return 0;
	}
}
