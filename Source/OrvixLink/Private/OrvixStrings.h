#pragma once

#include "CoreMinimal.h"

#include <string>
#include <string_view>

// The core speaks UTF-8 std::string, the engine FString: every crossing goes through here.
namespace OrvixStrings
{
	inline FString ToEngine(std::string_view Text)
	{
		const std::string Terminated(Text);
		return FString(UTF8_TO_TCHAR(Terminated.c_str()));
	}

	inline std::string ToCore(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}
}
