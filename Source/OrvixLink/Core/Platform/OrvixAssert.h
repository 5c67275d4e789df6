#pragma once

// A broken precondition is a programming error, never a failure text. The Unreal module may
// define ORVIX_ASSERT to the engine's own check before including core headers.
#ifndef ORVIX_ASSERT
#include <cstdio>
#include <cstdlib>
#define ORVIX_ASSERT(Condition)                                                                                                            \
	do                                                                                                                                     \
	{                                                                                                                                      \
		if (!(Condition))                                                                                                                  \
		{                                                                                                                                  \
			std::fprintf(stderr, "Orvix assertion failed: %s (%s:%d)\n", #Condition, __FILE__, __LINE__);                                  \
			std::abort();                                                                                                                  \
		}                                                                                                                                  \
	} while (false)
#endif
