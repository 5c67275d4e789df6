#pragma once

// Mirrors LiveLinkInterface/Public/Roles/LiveLinkTransformRole.h, 5.1-5.8 (its base, the basic
// role, folded in).
#include "LiveLinkTypes.h"
#include "LiveLinkRole.h"

UCLASS()
class ULiveLinkTransformRole : public ULiveLinkRole
{
	GENERATED_BODY()

public:
	static UClass* StaticClass();
};
