#pragma once

namespace Orvix
{
	// The sensor of a cine camera's filmback; the engine's further filmback fields are not ours.
	struct FOrvixFilmback
	{
		float SensorWidth = 0.0f; // mm
		float SensorHeight = 0.0f; // mm
	};

	// The focal lengths a cine camera's lens allows: setting a focal length clamps it to these.
	struct FOrvixLensRange
	{
		float MinFocalLength = 0.0f; // mm
		float MaxFocalLength = 0.0f; // mm
	};

	enum class EOrvixFocusMethod
	{
		DoNotOverride,
		Manual,
		Tracking,
		Disable,
	};

	// The focus fields this system sets; the engine's further focus fields are not ours.
	struct FOrvixFocusSettings
	{
		EOrvixFocusMethod FocusMethod = EOrvixFocusMethod::Manual;
		float ManualFocusDistance = 0.0f; // cm
	};
}
