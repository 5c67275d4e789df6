#pragma once

// Mirrors Core/Public/UObject/NameTypes.h, 5.1-5.8: FName and the none name.
#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class FName
{
public:
	FName();
	FName(const TCHAR* Name);
	bool operator==(const FName& Other) const;
};
inline const FName NAME_None;
