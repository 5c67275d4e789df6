/*
 * Declares the player controller with its view-target and virtual-joystick calls; before 5.3 it
 * also includes CoreMinimal.h and SWidget.h.
 */
#pragma once

// Mirrors Engine/Classes/GameFramework/PlayerController.h, 5.1-5.8: view targets and the touch
// interface.
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "CoreMinimal.h"
#endif
#include "Engine/EngineTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "Widgets/SWidget.h"
#endif
#include "GameFramework/Controller.h"

enum EViewTargetBlendFunction : int
{
	VTBlend_Linear,
	VTBlend_Cubic,
	VTBlend_EaseIn,
	VTBlend_EaseOut,
	VTBlend_EaseInOut,
};

struct FViewTargetTransitionParams
{
	float BlendTime = 0.0f;
	TEnumAsByte<EViewTargetBlendFunction> BlendFunction = VTBlend_Cubic;
	float BlendExp = 2.0f;
	// A bit-field with no initializer, unlike the members above, so it gets its value only from
	// the constructor below.
	uint32 bLockOutgoing : 1;
	FViewTargetTransitionParams();
};

class APlayerController : public AController
{
public:
	// The default argument builds a fresh FViewTargetTransitionParams on each call, so callers may
	// pass only the target.
	virtual void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	AActor* GetViewTarget() const;
	virtual void SetVirtualJoystickVisibility(bool bVisible);
};
