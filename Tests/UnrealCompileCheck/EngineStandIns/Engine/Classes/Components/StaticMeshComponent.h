#pragma once

// Mirrors Engine/Classes/Components/StaticMeshComponent.h, 5.1-5.8: SetStaticMesh.
#include "Components/MeshComponent.h"

class UStaticMesh;

class UStaticMeshComponent : public UMeshComponent
{
public:
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
};
