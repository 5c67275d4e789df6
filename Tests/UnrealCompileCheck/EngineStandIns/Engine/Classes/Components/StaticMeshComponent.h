/*
 * Declares the static mesh component with a virtual SetStaticMesh returning a bool; RHIResources.h
 * comes in only for engine minor 5 or from 6 on.
 */
#pragma once

// Mirrors Engine/Classes/Components/StaticMeshComponent.h, 5.1-5.8: SetStaticMesh.
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 6
#include "RHIResources.h"
#endif
#include "Runtime/Launch/Resources/Version.h"
#include "UObject/Object.h"
#include "Components/MeshComponent.h"
#if ORVIX_STANDIN_ENGINE_MINOR == 5
#include "RHIResources.h"
#endif

class UStaticMesh;

class UStaticMeshComponent : public UMeshComponent
{
public:
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
};
