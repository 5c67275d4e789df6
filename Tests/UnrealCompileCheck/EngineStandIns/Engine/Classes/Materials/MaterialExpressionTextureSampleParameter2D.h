#pragma once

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
