#pragma once

// Mirrors LiveLinkInterface/Public/ILiveLinkClient.h, 5.1-5.8: what a source pushes to the
// client (the client's other calls and its delegates, thread-safe from 5.4, are not used).
#include "Features/IModularFeature.h"
#include "LiveLinkRole.h"
#include "LiveLinkTypes.h"
#include "Templates/SubclassOf.h"

class ILiveLinkClient : public IModularFeature
{
public:
	static FName ModularFeatureName;

	virtual void PushSubjectStaticData_AnyThread(
		const FLiveLinkSubjectKey& SubjectKey, TSubclassOf<ULiveLinkRole> Role, FLiveLinkStaticDataStruct&& StaticData) = 0;
	virtual void PushSubjectFrameData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, FLiveLinkFrameDataStruct&& FrameData) = 0;
	virtual void RemoveSubject_AnyThread(const FLiveLinkSubjectKey& SubjectName) = 0;
};
