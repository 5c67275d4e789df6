#pragma once

#include "CoreMinimal.h"

#include "Core/LiveLink/LiveLinkClient.h"

class ILiveLinkClient;

// The core's Live Link client port on the engine's client: subjects keyed by the source's guid,
// the core's records turned into the camera and transform roles' structs.
class FEngineLiveLinkClient final : public Orvix::IOrvixLiveLinkClient
{
public:
	// The engine's client owns the source that owns this, and outlives it.
	void Attach(ILiveLinkClient* InClient, FGuid InSourceGuid);
	bool IsAttached() const { return Client != nullptr; }

	virtual void PushSubjectStaticData_AnyThread(
		const std::string& SubjectName, Orvix::EOrvixLiveLinkRole Role, const Orvix::FOrvixLiveLinkStaticData& StaticData) override;
	virtual void PushSubjectFrameData_AnyThread(const std::string& SubjectName, const Orvix::FOrvixLiveLinkFrameData& FrameData) override;
	virtual void RemoveSubject_AnyThread(const std::string& SubjectName) override;

private:
	ILiveLinkClient* Client = nullptr;
	FGuid SourceGuid;
	// Each subject's role, for its frames.
	TMap<FName, Orvix::EOrvixLiveLinkRole> Roles;
};
