#pragma once

#include "Core/Math/Rotator.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <cstdint>

namespace Orvix::Host
{
	// A camera placement as a crew describes it: position in the host's metres, and the rotation
	// and horizontal field of view that the plugin should show. Turned into either wire format.
	struct FCameraShot
	{
		uint8_t CameraId = 1;
		double Position[3] = {0.0, 0.0, 1.5}; // metres, host frame (right-handed, Z up)
		FRotator Rotation; // Unreal degrees: pitch, yaw, roll
		float FieldOfView = 60.0f; // horizontal, degrees
		float Aspect = 16.0f / 9.0f;
		float Focus = 0.0f; // metres; 0: none
	};

	FOrvixCameraDatagram MakeCameraDatagram(const FCameraShot& Shot);

	// FreeD carries no aspect ratio or focus distance; the field of view becomes the zoom value of
	// the 18 to 120 mm lens model, clamped to its range.
	FFreeDMessage MakeFreeDMessage(const FCameraShot& Shot);

	// A camera on a circle of RadiusMetres around the origin at HeightMetres, at AngleRadians
	// (counter-clockwise seen from above, in the host frame), looking at the origin.
	FCameraShot MakeOrbitShot(FCameraShot Shot, double RadiusMetres, double HeightMetres, double AngleRadians);
}
