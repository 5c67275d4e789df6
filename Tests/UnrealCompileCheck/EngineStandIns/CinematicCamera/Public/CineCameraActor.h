#pragma once

#include "Camera/CameraActor.h"

class UCineCameraComponent;

class ACineCameraActor : public ACameraActor
{
public:
	explicit ACineCameraActor(const FObjectInitializer& ObjectInitializer);
	void Tick(float DeltaTime) override;
	UCineCameraComponent* GetCineCameraComponent() const;
};
