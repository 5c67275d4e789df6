/*
 * Formats printf-style into a std::string in two passes, measuring the length first and then
 * writing into a buffer of exactly that size.
 */
#include "Core/Platform/StringFormat.h"

#include <cstdarg>
#include <cstdio>

namespace Orvix
{
	std::string Printf(const char* Format, ...)
	{
		va_list Args;
		va_start(Args, Format);
		va_list Measure;
		// A va_list is used up by vsnprintf, so the measuring pass works on a copy and Args stays
		// fresh for the write.
		va_copy(Measure, Args);
		const int Length = std::vsnprintf(nullptr, 0, Format, Measure);
		va_end(Measure);
		std::string Result;
		// A zero length, or a negative one from a bad format, leaves the result empty.
		if (Length > 0)
		{
			// One extra byte for the terminating NUL that vsnprintf always writes, trimmed off
			// afterwards.
			Result.resize(static_cast<size_t>(Length) + 1);
			std::vsnprintf(Result.data(), Result.size(), Format, Args);
			Result.resize(static_cast<size_t>(Length));
		}
		va_end(Args);
		return Result;
	}
}
