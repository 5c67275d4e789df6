#pragma once

// Mirrors Core/Public/Containers/UnrealString.h, 5.1-5.8: FString (its body moved to
// UnrealString.h.inl in 5.4; the include name stayed).
#include "CoreTypes.h"

class FString
{
public:
	FString();
	FString(const TCHAR* Text);
	FString(const FString&);
	FString& operator=(const FString&);
	~FString();

	const TCHAR* operator*() const;

	template <typename... ArgTypes>
	static FString Printf(const TCHAR* Format, ArgTypes... Args);
};
