/*
 * Declares the camera role, a transform role whose StaticClass gives the UClass a
 * TSubclassOf<ULiveLinkRole> argument takes.
 */
#pragma once

// Mirrors LiveLinkInterface/Public/Roles/LiveLinkCameraRole.h, 5.1-5.8.
#include "LiveLinkTypes.h"
#include "Roles/LiveLinkTransformRole.h"

UCLASS()
class ULiveLinkCameraRole : public ULiveLinkTransformRole
{
	GENERATED_BODY()

public:
	static UClass* StaticClass();
};
