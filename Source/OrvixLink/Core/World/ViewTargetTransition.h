#pragma once

namespace Orvix
{
	enum class EOrvixViewBlendFunction
	{
		Linear,
		Cubic,
		EaseIn,
		EaseOut,
		EaseInOut,
	};

	// How a player's view moves to a new target; the defaults are the engine's, a cut.
	struct FOrvixViewTargetTransition
	{
		float BlendTime = 0.0f; // seconds
		EOrvixViewBlendFunction BlendFunction = EOrvixViewBlendFunction::Cubic;
		float BlendExponent = 2.0f;
		bool bLockOutgoing = false;
	};
}
