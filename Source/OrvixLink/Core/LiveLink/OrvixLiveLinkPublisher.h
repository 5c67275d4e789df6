#pragma once

#include "Core/LiveLink/LiveLinkData.h"
#include "Core/Module/OrvixLinkContext.h"
#include "Core/Platform/OrvixApi.h"
#include "Core/Settings/OrvixLinkSettings.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Orvix
{
	class IOrvixLiveLinkClient;

	// The Orvix Link Live Link source's behaviour: publishes the plugin's one receiver (no socket of
	// its own) as "Orvix Camera N" camera subjects, one per camera number heard, and "Orvix Talent N"
	// transform subjects, one per talent while it is sent visible, as the camera and the cards would
	// place them. Frames carry the receive time undelayed: TrackingDelayMs is the Orvix camera's and
	// the cards' delay, and Live Link's own buffering (the source's Engine Time offset) delays its
	// subjects.
	class ORVIXLINK_API FOrvixLiveLinkPublisher
	{
	public:
		// The client outlives the publisher (the engine's client owns the source that owns it).
		explicit FOrvixLiveLinkPublisher(IOrvixLiveLinkClient& InClient);
		FOrvixLiveLinkPublisher(const FOrvixLiveLinkPublisher&) = delete;
		FOrvixLiveLinkPublisher& operator=(const FOrvixLiveLinkPublisher&) = delete;

		// Once per engine frame, on the game thread, the one thread that pushes: takes in what waits
		// on the port (whoever polls first in a frame reads it) and pushes what is new. Nothing once
		// a shut-down has been asked for.
		void Publish(const FOrvixLinkContext& Link);

		// Any thread, returns at once; asked again until true: true once no push is under way and
		// none will start.
		bool RequestShutdown();

		// The camera's status line (as the tracked camera shows it), refreshed at most twice a
		// second; a line of its own while publishing is off. Any thread.
		std::string GetStatus() const;

		static constexpr const char* OffStatus = "Not publishing: Publish Live Link is off (Project Settings > Plugins > Orvix Link)";
		static constexpr const char* SecondaryNodeStatus =
			"Not publishing: an nDisplay secondary node takes the primary node's subjects (Live Link Over nDisplay)";

	private:
		struct FCameraSubject
		{
			FOrvixLiveLinkStaticData Pushed;
			int64_t PushedCount = 0; // the receiver's datagram count of the frame pushed last
			bool bNative = false;
			bool bSawFocus = false; // a pose of this kind has carried a focus distance
			float HeldFocus = 0.0f; // cm, the last focus carried: a pose without one keeps it
		};

		void PublishFrame(const FOrvixLinkContext& Link);
		void PublishCameras(const FOrvixLinkReceiver& Receiver, const FTransform& Stage);
		void PublishTalents(const FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings, const FTransform& Stage);
		void RemoveAll();
		void StopPublishing(const char* Why);
		void RefreshStatus(const FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings);
		void SetStatus(std::string InStatus);

		IOrvixLiveLinkClient& Client;
		std::map<int32_t, FCameraSubject> Cameras;
		// The talents published now, with the datagram count of the frame pushed last.
		std::map<int32_t, int64_t> Talents;
		double LastStatusTime = -1.0;
		bool bPublishing = false;

		// A push under way, and a shut-down asked for: each side sets its own flag, then reads the
		// other's (sequentially consistent), so a shut-down that sees no push under way is never
		// followed by one.
		std::atomic<bool> bPushing{false};
		std::atomic<bool> bShutdownRequested{false};

		mutable std::mutex StatusLock;
		std::string Status = "Waiting for Orvix";
	};
}
