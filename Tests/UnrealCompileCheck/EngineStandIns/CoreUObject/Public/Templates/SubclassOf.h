#pragma once

// Mirrors CoreUObject/Public/Templates/SubclassOf.h, 5.1-5.8: a class reference limited to a
// base class and its subclasses.
#include "CoreMinimal.h"
#include "UObject/Object.h"

template <typename T>
class TSubclassOf
{
public:
	TSubclassOf();
	TSubclassOf(UClass* From);
	UClass* Get() const;
};
