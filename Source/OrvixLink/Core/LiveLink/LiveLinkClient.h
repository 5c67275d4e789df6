#pragma once

#include "Core/LiveLink/LiveLinkData.h"

#include <string>

namespace Orvix
{
	// The engine's Live Link client as a source sees it: it takes a subject's static data and frames
	// (from any one thread at a time) and forgets a subject. Subjects are named within the source.
	class IOrvixLiveLinkClient
	{
	public:
		IOrvixLiveLinkClient() = default;
		virtual ~IOrvixLiveLinkClient() = default;
		IOrvixLiveLinkClient(const IOrvixLiveLinkClient&) = delete;
		IOrvixLiveLinkClient& operator=(const IOrvixLiveLinkClient&) = delete;

		// Replaces the subject's static data (the engine drops its buffered frames then).
		virtual void PushSubjectStaticData_AnyThread(
			const std::string& SubjectName, EOrvixLiveLinkRole Role, const FOrvixLiveLinkStaticData& StaticData) = 0;
		// Only after the subject's static data.
		virtual void PushSubjectFrameData_AnyThread(const std::string& SubjectName, const FOrvixLiveLinkFrameData& FrameData) = 0;
		virtual void RemoveSubject_AnyThread(const std::string& SubjectName) = 0;
	};
}
