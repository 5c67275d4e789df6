#pragma once

#include "Core/Talent/OrvixTalentCardLogic.h"

namespace Orvix::Host
{
	struct FHostPlayWindow;

	// What a playing world has beyond itself: the Play window its game viewport shows in, and how
	// its talent cards receive video.
	struct FHostPlayServices
	{
		FHostPlayWindow* PlayWindow = nullptr; // null: a world without a game viewport
		FOrvixTalentCardLogic::FVideoFactory MakeVideo; // empty: NDI receivers
	};
}
