#pragma once

#include "Core/Capture/PixelFormat.h"
#include "Core/Math/IntPoint.h"
#include "Core/Talent/OrvixTalentCardLogic.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Orvix::Host
{
	class FPlaySession;
}

namespace Orvix::Cli
{
	struct FPlayOptions
	{
		std::string ProjectDir = ".";
		bool bEditor = false;
		bool bEmptyLevel = false; // no camera in the level: the play start adds one (bAutoSpawnCamera)
		std::optional<double> Seconds; // none with Frames: until interrupted
		std::optional<int64_t> Frames;
		bool bJson = false;
		// Adds the "Orvix Link" Live Link source to a Live Link client of the session's own, as the
		// Live Link panel does: JSON lines list its subjects, text mode prints them when they change.
		bool bLiveLink = false;
		double FramesPerSecond = 60.0;
		double PlacementEverySeconds = 0.0; // text mode: a line with the camera's placement this often
		double PictureEverySeconds = 1.0; // text mode: the sender's frame count at most this often while it grows
		// The Play window the picture output captures.
		FIntPoint WindowSize{1280, 720};
		EPixelFormat WindowFormat = PF_B8G8R8A8;
		bool bMaximized = false;
		FOrvixTalentCardLogic::FVideoFactory MakeVideo; // empty: NDI receivers
		// A node of a headless render cluster: its id (empty: no cluster), the primary's address
		// (127.0.0.1:PORT), whether this node is the primary, and how many nodes the primary waits
		// for before its first frame.
		std::string ClusterNode;
		std::string ClusterAddress;
		bool bClusterPrimary = false;
		int32_t ClusterNodes = 1;
		// After each frame, on the game thread; false ends the session.
		std::function<bool(Host::FPlaySession& Session)> OnFrame;
	};

	// The status lines of a session: the camera's, one per talent card ("Talent N: ..."), and the
	// picture sender's ("NDI: sending the Play window", "NDI: off" or "NDI: " with its error) with
	// its frames sent ("NDI: N frames sent", with " - 2 receivers, on program" once known).
	struct FSessionStatus
	{
		std::string Camera;
		std::vector<std::string> Talents;
		std::string Picture;
		int64_t PictureFrames = 0;
		int32_t PictureReceivers = -1; // -1: the runtime has not said
		bool bOnProgram = false;
		bool bOnPreview = false;

		std::string FramesLine() const;
		static FSessionStatus Read(Host::FPlaySession& Session);
	};

	// Runs a headless Play session on the project's settings: the play director finds or adds the
	// camera, which follows tracking; announced talents get cards with their NDI video; the Play
	// window is drawn and sent over NDI. Prints each status line when it changes (the frames sent
	// at most once per PictureEverySeconds, and at the end), or with bJson one JSON object per
	// frame. Ends after the given time or frames, when OnFrame says so, when Stop turns true, or
	// at Ctrl-C. Returns the exit code.
	int RunPlayLoop(const FPlayOptions& Options, std::ostream& Out, std::ostream& Err, const std::atomic<bool>* Stop = nullptr);
}
