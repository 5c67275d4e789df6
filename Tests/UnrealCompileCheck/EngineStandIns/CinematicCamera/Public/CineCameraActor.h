#pragma once

// Mirrors CinematicCamera/Public/CineCameraActor.h, 5.1-5.8: the cine camera actor and its
// component.
#include "CoreMinimal.h"
#include "Camera/CameraActor.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class UCineCameraComponent;

class ACineCameraActor : public ACameraActor
{
public:
	explicit ACineCameraActor(const FObjectInitializer& ObjectInitializer);
	void Tick(float DeltaTime) override;
	UCineCameraComponent* GetCineCameraComponent() const;
};
