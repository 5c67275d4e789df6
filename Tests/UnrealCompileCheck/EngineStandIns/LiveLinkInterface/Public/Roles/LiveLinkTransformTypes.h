/*
 * Declares the transform role's static data, empty beyond its base, and frame data that adds a
 * Transform to the base frame's world time; each StaticStruct names its type to a data wrapper.
 */
#pragma once

// Mirrors LiveLinkInterface/Public/Roles/LiveLinkTransformTypes.h, 5.1-5.8.
#include "LiveLinkTypes.h"

struct FLiveLinkTransformStaticData : public FLiveLinkBaseStaticData
{
	static UScriptStruct* StaticStruct();
};

struct FLiveLinkTransformFrameData : public FLiveLinkBaseFrameData
{
	static UScriptStruct* StaticStruct();
	FTransform Transform;
};
