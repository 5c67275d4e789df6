#pragma once

// Mirrors LiveLinkInterface/Public/LiveLinkTypes.h, 5.1-5.8: subject keys, the world time of a
// frame, the base static and frame data, and the struct wrappers the client takes.
#include "CoreMinimal.h"
#include "UObject/Object.h"

class UScriptStruct;

struct FLiveLinkSubjectName
{
	FLiveLinkSubjectName();
	FLiveLinkSubjectName(FName InName);
	FName Name;
};

struct FLiveLinkSubjectKey
{
	FLiveLinkSubjectKey();
	FLiveLinkSubjectKey(FGuid InSource, FName InSubjectName);
	FGuid Source;
	FLiveLinkSubjectName SubjectName;
};

struct FLiveLinkWorldTime
{
	FLiveLinkWorldTime();
	// The offset to the engine's clock is taken at construction.
	FLiveLinkWorldTime(const double InTime);
	double GetSourceTime() const;
};

struct FLiveLinkBaseFrameData
{
	FLiveLinkWorldTime WorldTime;
};

struct FLiveLinkBaseStaticData
{
};

template <typename BaseType>
class FLiveLinkBaseDataStruct
{
public:
	FLiveLinkBaseDataStruct();
	FLiveLinkBaseDataStruct(const UScriptStruct* InType);
	FLiveLinkBaseDataStruct(FLiveLinkBaseDataStruct&& InOther);
	template <typename Type>
	Type* Cast();
	template <typename Type>
	const Type* Cast() const;
};

using FLiveLinkStaticDataStruct = FLiveLinkBaseDataStruct<FLiveLinkBaseStaticData>;
using FLiveLinkFrameDataStruct = FLiveLinkBaseDataStruct<FLiveLinkBaseFrameData>;
