#pragma once

// Mirrors Engine/Classes/Components/MeshComponent.h, 5.1-5.8: mesh component base.
#include "Components/PrimitiveComponent.h"

class UMeshComponent : public UPrimitiveComponent
{
};
