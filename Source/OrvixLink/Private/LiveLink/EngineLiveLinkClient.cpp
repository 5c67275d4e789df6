/*
 * Implements the core's Live Link client port on the engine's ILiveLinkClient. Each subject name
 * becomes a key under the source's guid. Pushing static data records the subject's role, and later
 * frames look that role up to choose the camera or transform frame struct. Removing a subject
 * forgets its role and removes it from the client. Attach must run before any push, because every
 * call dereferences the client.
 */
#include "LiveLink/EngineLiveLinkClient.h"

#include "ILiveLinkClient.h"
#include "OrvixEngineMath.h"
#include "OrvixStrings.h"
#include "Roles/LiveLinkCameraRole.h"
#include "Roles/LiveLinkCameraTypes.h"
#include "Roles/LiveLinkTransformRole.h"
#include "Roles/LiveLinkTransformTypes.h"

namespace
{
	FLiveLinkSubjectKey MakeKey(const FGuid& SourceGuid, const std::string& SubjectName)
	{
		return FLiveLinkSubjectKey(SourceGuid, FName(*OrvixStrings::ToEngine(SubjectName)));
	}
}

void FEngineLiveLinkClient::Attach(ILiveLinkClient* InClient, FGuid InSourceGuid)
{
	Client = InClient;
	SourceGuid = InSourceGuid;
}

void FEngineLiveLinkClient::PushSubjectStaticData_AnyThread(
	const std::string& SubjectName, Orvix::EOrvixLiveLinkRole Role, const Orvix::FOrvixLiveLinkStaticData& StaticData)
{
	const FLiveLinkSubjectKey Key = MakeKey(SourceGuid, SubjectName);
	// Add overwrites an existing entry, so re-pushing a subject under another role changes how its
	// later frames are built.
	Roles.Add(Key.SubjectName.Name, Role);
	// Camera subjects carry which lens values are supported, plus the film back; any other role
	// goes out as default transform static data.
	if (Role == Orvix::EOrvixLiveLinkRole::Camera)
	{
		FLiveLinkStaticDataStruct Data(FLiveLinkCameraStaticData::StaticStruct());
		FLiveLinkCameraStaticData& Camera = *Data.Cast<FLiveLinkCameraStaticData>();
		Camera.bIsFieldOfViewSupported = StaticData.bIsFieldOfViewSupported;
		Camera.bIsAspectRatioSupported = StaticData.bIsAspectRatioSupported;
		Camera.bIsFocalLengthSupported = StaticData.bIsFocalLengthSupported;
		Camera.bIsFocusDistanceSupported = StaticData.bIsFocusDistanceSupported;
		Camera.FilmBackWidth = StaticData.FilmBackWidth;
		Camera.FilmBackHeight = StaticData.FilmBackHeight;
		Client->PushSubjectStaticData_AnyThread(Key, ULiveLinkCameraRole::StaticClass(), MoveTemp(Data));
		return;
	}
	FLiveLinkStaticDataStruct Data(FLiveLinkTransformStaticData::StaticStruct());
	Client->PushSubjectStaticData_AnyThread(Key, ULiveLinkTransformRole::StaticClass(), MoveTemp(Data));
}

void FEngineLiveLinkClient::PushSubjectFrameData_AnyThread(const std::string& SubjectName, const Orvix::FOrvixLiveLinkFrameData& FrameData)
{
	const FLiveLinkSubjectKey Key = MakeKey(SourceGuid, SubjectName);
	// A subject with no recorded role, or with any role other than camera, is sent as a transform
	// frame.
	const Orvix::EOrvixLiveLinkRole* Role = Roles.Find(Key.SubjectName.Name);
	if (Role && *Role == Orvix::EOrvixLiveLinkRole::Camera)
	{
		FLiveLinkFrameDataStruct Data(FLiveLinkCameraFrameData::StaticStruct());
		FLiveLinkCameraFrameData& Camera = *Data.Cast<FLiveLinkCameraFrameData>();
		Camera.Transform = OrvixEngineMath::ToEngine(FrameData.Transform);
		// The receive time on the engine's clock (FPlatformTime::Seconds, the core's clock hook).
		Camera.WorldTime = FLiveLinkWorldTime(FrameData.WorldTime);
		Camera.FieldOfView = FrameData.FieldOfView;
		Camera.AspectRatio = FrameData.AspectRatio;
		Camera.FocalLength = FrameData.FocalLength;
		Camera.FocusDistance = FrameData.FocusDistance;
		Client->PushSubjectFrameData_AnyThread(Key, MoveTemp(Data));
		return;
	}
	FLiveLinkFrameDataStruct Data(FLiveLinkTransformFrameData::StaticStruct());
	FLiveLinkTransformFrameData& Transform = *Data.Cast<FLiveLinkTransformFrameData>();
	Transform.Transform = OrvixEngineMath::ToEngine(FrameData.Transform);
	Transform.WorldTime = FLiveLinkWorldTime(FrameData.WorldTime);
	Client->PushSubjectFrameData_AnyThread(Key, MoveTemp(Data));
}

void FEngineLiveLinkClient::RemoveSubject_AnyThread(const std::string& SubjectName)
{
	const FLiveLinkSubjectKey Key = MakeKey(SourceGuid, SubjectName);
	// Removing a name that was never pushed leaves the map unchanged.
	Roles.Remove(Key.SubjectName.Name);
	Client->RemoveSubject_AnyThread(Key);
}
