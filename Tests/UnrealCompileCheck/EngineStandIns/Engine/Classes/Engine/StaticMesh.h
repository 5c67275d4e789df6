#pragma once

// Mirrors Engine/Classes/Engine/StaticMesh.h, 5.1-5.8: the mesh asset.
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/StreamableRenderAsset.h"
#include "UObject/Object.h"

class UStaticMesh : public UObject
{
};
