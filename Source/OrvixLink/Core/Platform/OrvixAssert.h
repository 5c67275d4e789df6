#pragma once

// A broken precondition is a programming error, never a failure text: it stops the process and
// says where, in the Unreal module and in the headless host alike.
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
