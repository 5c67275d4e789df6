/*
 * Declares the multiply node: inputs A and B, with ConstB as a float field.
 */
#pragma once

// Mirrors Engine/Classes/Materials/MaterialExpressionMultiply.h, 5.1-5.8: inputs A, B.
#include "CoreMinimal.h"
#include "Materials/MaterialExpression.h"

class UMaterialExpressionMultiply : public UMaterialExpression
{
public:
	FExpressionInput A;
	FExpressionInput B;
	float ConstB;
};
