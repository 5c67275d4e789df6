#pragma once

// Mirrors Engine/Classes/Camera/CameraActor.h, 5.1-5.8: the camera actor base.
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class ACameraActor : public AActor
{
public:
	explicit ACameraActor(const FObjectInitializer& ObjectInitializer);
	void BeginPlay() override;
};
