#pragma once

#include "Core/LiveLink/LiveLinkClient.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Orvix::Host
{
	// The engine's Live Link client, as far as a source sees it: records what is pushed, subject by
	// subject, as the client would hold it. Any thread.
	class FHostLiveLinkClient final : public IOrvixLiveLinkClient
	{
	public:
		struct FSubject
		{
			EOrvixLiveLinkRole Role = EOrvixLiveLinkRole::Transform;
			FOrvixLiveLinkStaticData StaticData;
			int64_t StaticPushes = 0;
			// Frames since the static data was pushed last (the engine drops older ones then).
			int64_t FramesSinceStatic = 0;
			int64_t FramePushes = 0;
			FOrvixLiveLinkFrameData LastFrame;
		};

		// What happened, oldest first: "static NAME", "frame NAME", "remove NAME"; the newest 4096.
		static constexpr size_t MaxEvents = 4096;

		void PushSubjectStaticData_AnyThread(
			const std::string& SubjectName, EOrvixLiveLinkRole Role, const FOrvixLiveLinkStaticData& StaticData) override;
		void PushSubjectFrameData_AnyThread(const std::string& SubjectName, const FOrvixLiveLinkFrameData& FrameData) override;
		void RemoveSubject_AnyThread(const std::string& SubjectName) override;

		std::map<std::string, FSubject> GetSubjects() const;
		std::vector<std::string> GetEvents() const;
		// Frames pushed for a subject without static data, which the engine drops.
		int64_t GetOrphanFrames() const;

	private:
		void AddEvent(std::string Event);

		mutable std::mutex Lock;
		std::map<std::string, FSubject> Subjects;
		std::deque<std::string> Events;
		int64_t OrphanFrames = 0;
	};
}
