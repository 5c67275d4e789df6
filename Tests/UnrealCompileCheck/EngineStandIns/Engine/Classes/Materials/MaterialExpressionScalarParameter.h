/*
 * Declares the scalar parameter node: its FName ParameterName and float DefaultValue.
 */
#pragma once

// Mirrors Engine/Classes/Materials/MaterialExpressionScalarParameter.h, 5.1-5.8: name and default.
#include "CoreMinimal.h"
#include "Materials/MaterialExpression.h"

class UMaterialExpressionScalarParameter : public UMaterialExpression
{
public:
	FName ParameterName;
	float DefaultValue;
};
