/*
 * Declares the camera's static and frame data on top of the transform data, so a camera frame also
 * carries a Transform and world time. Every bIs...Supported flag defaults to false except depth of
 * field, and the frame fields start from fixed field of view, aspect ratio, focal length, aperture
 * and focus distance values.
 */
#pragma once

// Mirrors LiveLinkInterface/Public/Roles/LiveLinkCameraTypes.h, 5.1-5.8 (5.6 adds the dynamic
// filmback, which the glue does not use).
#include "LiveLinkTypes.h"
#include "Roles/LiveLinkTransformTypes.h"

struct FLiveLinkCameraStaticData : public FLiveLinkTransformStaticData
{
	// Gives the UScriptStruct that FLiveLinkBaseDataStruct's constructor takes, so a wrapper can
	// be built for this type and reached with Cast<FLiveLinkCameraStaticData>().
	static UScriptStruct* StaticStruct();
	bool bIsFieldOfViewSupported = false;
	bool bIsAspectRatioSupported = false;
	bool bIsFocalLengthSupported = false;
	bool bIsProjectionModeSupported = false;
	float FilmBackWidth = -1.0f;
	float FilmBackHeight = -1.0f;
	bool bIsApertureSupported = false;
	bool bIsFocusDistanceSupported = false;
	bool bIsDepthOfFieldSupported = true;
};

struct FLiveLinkCameraFrameData : public FLiveLinkTransformFrameData
{
	static UScriptStruct* StaticStruct();
	float FieldOfView = 90.f;
	float AspectRatio = 1.777778f;
	float FocalLength = 50.f;
	float Aperture = 2.8f;
	float FocusDistance = 100000.0f;
};
