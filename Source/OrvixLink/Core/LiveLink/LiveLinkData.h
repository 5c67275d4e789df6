#pragma once

#include "Core/Math/Transform.h"

namespace Orvix
{
	// The Live Link roles the system publishes.
	enum class EOrvixLiveLinkRole
	{
		Camera, // location, rotation and lens
		Transform, // location, rotation and scale
	};

	// What a subject's frames carry, pushed once per subject and again when it changes. The
	// engine's camera static data under its names; a transform subject uses none of the fields.
	struct FOrvixLiveLinkStaticData
	{
		bool bIsFieldOfViewSupported = false;
		bool bIsAspectRatioSupported = false;
		bool bIsFocalLengthSupported = false;
		bool bIsFocusDistanceSupported = false;
		float FilmBackWidth = -1.0f; // mm; the engine applies values above 0 only
		float FilmBackHeight = -1.0f;
	};

	// One frame of a subject, in the level's frame (Unreal's axes, centimetres).
	struct FOrvixLiveLinkFrameData
	{
		FTransform Transform;
		double WorldTime = 0.0; // FClock seconds when the datagram was received
		float FieldOfView = 0.0f; // horizontal, degrees
		float AspectRatio = 0.0f;
		float FocalLength = 0.0f; // mm
		float FocusDistance = 0.0f; // cm
	};
}
