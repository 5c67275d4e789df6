#pragma once

// Mirrors LiveLinkInterface/Public/LiveLinkRole.h, 5.1-5.8: the base of the subjects' roles.
#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract)
class ULiveLinkRole : public UObject
{
	GENERATED_BODY()
};
