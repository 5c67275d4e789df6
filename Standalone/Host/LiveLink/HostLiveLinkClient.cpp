/*
 * Records Live Link pushes behind one mutex. A static push creates or resets a subject, a frame
 * for an unknown subject is only counted as an orphan, and removal drops the subject. Every call
 * except an orphan frame appends to a bounded event log, and readers get copies taken under the
 * lock.
 */
#include "Host/LiveLink/HostLiveLinkClient.h"

namespace Orvix::Host
{
	void FHostLiveLinkClient::PushSubjectStaticData_AnyThread(
		const std::string& SubjectName, EOrvixLiveLinkRole Role, const FOrvixLiveLinkStaticData& StaticData)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		// operator[] creates the subject on its first static push; a repeat push overwrites the
		// role and data and restarts the frame count.
		FSubject& Subject = Subjects[SubjectName];
		Subject.Role = Role;
		Subject.StaticData = StaticData;
		++Subject.StaticPushes;
		Subject.FramesSinceStatic = 0;
		AddEvent("static " + SubjectName);
	}

	void FHostLiveLinkClient::PushSubjectFrameData_AnyThread(const std::string& SubjectName, const FOrvixLiveLinkFrameData& FrameData)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		const auto Found = Subjects.find(SubjectName);
		if (Found == Subjects.end())
		{
			// An orphan frame leaves no event and no subject.
			++OrphanFrames;
			return;
		}
		++Found->second.FramesSinceStatic;
		++Found->second.FramePushes;
		Found->second.LastFrame = FrameData;
		AddEvent("frame " + SubjectName);
	}

	void FHostLiveLinkClient::RemoveSubject_AnyThread(const std::string& SubjectName)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		Subjects.erase(SubjectName);
		// The event is recorded even when the name was not known.
		AddEvent("remove " + SubjectName);
	}

	std::map<std::string, FHostLiveLinkClient::FSubject> FHostLiveLinkClient::GetSubjects() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		return Subjects;
	}

	std::vector<std::string> FHostLiveLinkClient::GetEvents() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		return std::vector<std::string>(Events.begin(), Events.end());
	}

	int64_t FHostLiveLinkClient::GetOrphanFrames() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		return OrphanFrames;
	}

	void FHostLiveLinkClient::AddEvent(std::string Event)
	{
		// Checked before the push, so the size never goes past MaxEvents; at 4096 the oldest event
		// goes first.
		if (Events.size() == MaxEvents)
		{
			Events.pop_front();
		}
		Events.push_back(std::move(Event));
	}
}
