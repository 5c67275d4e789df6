#pragma once

// Mirrors Engine/Classes/Materials/MaterialExpressionTextureSampleParameter2D.h, 5.1-5.8: name,
// texture, sampler type.
#include "CoreMinimal.h"
#include "Materials/MaterialExpression.h"

class UTexture;

enum EMaterialSamplerType : int
{
	SAMPLERTYPE_Color,
	SAMPLERTYPE_Grayscale,
	SAMPLERTYPE_Alpha,
	SAMPLERTYPE_Normal,
};

// Outputs: 0 RGB, 1 R, 2 G, 3 B, 4 A, 5 RGBA.
class UMaterialExpressionTextureSampleParameter2D : public UMaterialExpression
{
public:
	FName ParameterName;
	TObjectPtr<UTexture> Texture;
	TEnumAsByte<EMaterialSamplerType> SamplerType;
};
