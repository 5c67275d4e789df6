/*
 * Declares an empty mesh layer between the primitive component and the static mesh component.
 */
#pragma once

// Mirrors Engine/Classes/Components/MeshComponent.h, 5.1-5.8: mesh component base.
#include "CoreMinimal.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "Materials/MaterialInterface.h"
#endif
#include "Components/PrimitiveComponent.h"

class UMeshComponent : public UPrimitiveComponent
{
};
