#pragma once

#include <cstdio>
#include <cstdlib>

namespace Orvix::Fuzz
{
	// A broken invariant: libFuzzer keeps the input that caused it as the finding.
	inline void Require(bool bHolds, const char* Invariant)
	{
		if (!bHolds)
		{
			std::fprintf(stderr, "invariant broken: %s\n", Invariant);
			std::abort();
		}
	}
}
