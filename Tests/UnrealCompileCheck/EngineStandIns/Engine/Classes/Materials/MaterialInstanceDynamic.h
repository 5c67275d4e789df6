/*
 * Declares the dynamic material instance: Create makes one from a parent under an outer, then the
 * setters change parameters by FName. UTexture is only forward-declared, so passing a UTexture2D
 * needs Texture2D.h for the pointer to convert.
 */
#pragma once

// Mirrors Engine/Classes/Materials/MaterialInstanceDynamic.h, 5.1-5.8: Create and the parameter
// setters.
#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"

class UTexture;

class UMaterialInstanceDynamic : public UMaterialInterface
{
public:
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter);
	void SetTextureParameterValue(FName ParameterName, UTexture* Value);
	void SetScalarParameterValue(FName ParameterName, float Value);
};
