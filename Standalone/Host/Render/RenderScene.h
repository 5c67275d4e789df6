#pragma once

#include "Core/Math/Transform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvix::Host
{
	// A BGRA picture (sRGB colour, linear alpha), shared read-only once made; its bytes are
	// released when the last holder lets go.
	struct FHostPicture
	{
		int32_t Width = 0;
		int32_t Height = 0;
		int32_t Pitch = 0; // bytes per row
		std::shared_ptr<const uint8_t> Bytes;
	};

	// What the view-target camera sees with: its world placement and its lens.
	struct FRenderView
	{
		FTransform Camera; // world; the camera looks along its +X with +Z up and +Y right
		float FocalLength = 35.0f; // millimetres
		float SensorWidth = 36.0f; // millimetres; the horizontal field of view fills the picture's width
	};

	// One talent card as the engine would draw it: the 100 x 100 plane under its transform,
	// with the talent material on it.
	struct FRenderCard
	{
		FTransform World;
		std::shared_ptr<const FHostPicture> Picture;
		float Brightness = 1.0f;
	};

	// A snapshot of the world for one frame, handed from the game thread to the render thread.
	struct FRenderScene
	{
		bool bHasView = false;
		FRenderView View;
		FTransform Stage; // the floor grid is drawn around its origin, in its floor plane
		bool bDrawMarkers = true; // the level's fixed pillars
		std::vector<FRenderCard> Cards; // visible cards only
	};
}
