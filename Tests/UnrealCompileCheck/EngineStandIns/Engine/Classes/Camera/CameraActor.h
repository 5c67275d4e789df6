#pragma once

#include "GameFramework/Actor.h"

class ACameraActor : public AActor
{
public:
	explicit ACameraActor(const FObjectInitializer& ObjectInitializer);
	void BeginPlay() override;
};
