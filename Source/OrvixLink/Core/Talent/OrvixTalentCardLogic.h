#pragma once

#include "Core/Math/Transform.h"
#include "Core/Settings/OrvixLinkSettings.h"
#include "Core/Talent/TalentVideo.h"
#include "Core/Tracking/OrvixPoses.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Orvix
{
	class IOrvixTalentCardActor;
	class IOrvixTalentMaterialInstance;
	class IOrvixTalentTexture;

	// The talent card's behaviour: receives one talent's video into the card's texture, places and
	// sizes the card from the talent pose in the stage frame, shows it only while everything
	// needed is there, and says what it does in one status line. Game thread only.
	class FOrvixTalentCardLogic
	{
	public:
		using FVideoFactory = std::function<std::unique_ptr<IOrvixTalentVideo>(const std::string& SourceName)>;

		// The actor owns this object and outlives it. MakeVideo defaults to an NDI receiver.
		explicit FOrvixTalentCardLogic(IOrvixTalentCardActor& InActor, FVideoFactory InMakeVideo = {});
		~FOrvixTalentCardLogic();
		FOrvixTalentCardLogic(const FOrvixTalentCardLogic&) = delete;
		FOrvixTalentCardLogic& operator=(const FOrvixTalentCardLogic&) = delete;

		// Receives the video of "(Orvix Talent N)" (the new receiver exists before the old one is
		// dropped), makes the card's material instance and hides the card.
		void StartTalent(int32_t TalentNumber);

		// Once per frame: bTalentLive says the host is sending this talent now; Settings are this
		// frame's values (visibility, shadow, brightness, flips).
		void UpdateTalent(const FOrvixTalentPose& Pose, const FTransform& Stage, bool bTalentLive, const FOrvixLinkSettings& Settings);

		// Stops and joins the video receiver.
		void EndPlay();

		const std::string& GetStatus() const { return Status; }

		// Without the talent material (a packaged game cannot build it) the card never shows: that
		// reason comes before the receiver's status, and the log says it once per process.
		static constexpr const char* NoMaterialStatus =
			"Cannot show the talent: its material is built from editor data, which a packaged game does not have "
			"(run the project in the editor).";

		// The missing-material line is written once per process; a test that needs it again clears
		// the mark here.
		static void ResetNoMaterialReport();

		// A card shows only frames younger than this, in seconds.
		static constexpr double FreshFrameSeconds = 2.0;

	private:
		static void ReportNoMaterial();
		void TakeNewFrame();
		void Upload(FOrvixFrameBytes Bytes, int32_t Width, int32_t Height);

		IOrvixTalentCardActor& Actor;
		FVideoFactory MakeVideo;
		std::unique_ptr<IOrvixTalentVideo> Input;
		// Owned by the actor; null until made.
		IOrvixTalentTexture* Picture = nullptr;
		IOrvixTalentMaterialInstance* Material = nullptr;
		bool bHasPicture = false;
		std::string Status = "Waiting for Orvix";
	};
}
