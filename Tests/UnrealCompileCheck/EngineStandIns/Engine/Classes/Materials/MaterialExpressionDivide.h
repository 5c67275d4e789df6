/*
 * Declares the divide node: inputs A and B, with ConstB as a float field.
 */
#pragma once

// Mirrors Engine/Classes/Materials/MaterialExpressionDivide.h, 5.1-5.8: inputs A, B.
#include "CoreMinimal.h"
#include "Materials/MaterialExpression.h"

class UMaterialExpressionDivide : public UMaterialExpression
{
public:
	FExpressionInput A;
	FExpressionInput B;
	float ConstB;
};
