#pragma once

// Mirrors Engine/Classes/Materials/MaterialExpression.h, 5.1-5.8 (FExpressionInput from
// Engine/Public/MaterialExpressionIO.h, which it includes): a node's inputs, material and GUIDs.
#include "CoreMinimal.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "MaterialShared.h"
#endif
#include "UObject/Object.h"
// Before 5.4, Object.h does not reach ObjectPtr.h (ObjectPtr.h includes it instead); this header
// does.
#if ORVIX_STANDIN_ENGINE_MINOR < 4
#include "UObject/ObjectPtr.h"
#endif

class UMaterialExpression;

struct FExpressionInput
{
#if WITH_EDITOR
	void Connect(int32 InOutputIndex, UMaterialExpression* InExpression);
#endif
};

class UMaterial;

class UMaterialExpression : public UObject
{
public:
	// The material this node is compiled in.
	TObjectPtr<UMaterial> Material;

	// A new GUID when forced or none is set yet; the parameter one only for parameter nodes.
	void UpdateParameterGuid(bool bForceGeneration, bool bAllowMarkingPackageDirty);
	void UpdateMaterialExpressionGuid(bool bForceGeneration, bool bAllowMarkingPackageDirty);
};
