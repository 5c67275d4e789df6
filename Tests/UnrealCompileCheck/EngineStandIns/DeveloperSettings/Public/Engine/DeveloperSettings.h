#pragma once

// Mirrors DeveloperSettings/Public/Engine/DeveloperSettings.h, 5.1-5.8: the settings base class and
// its category and section names.
#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class UDeveloperSettings : public UObject
{
protected:
	FName CategoryName;
	FName SectionName;
};
