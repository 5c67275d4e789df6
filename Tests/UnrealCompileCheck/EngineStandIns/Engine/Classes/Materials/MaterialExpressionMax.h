#pragma once

// Mirrors Engine/Classes/Materials/MaterialExpressionMax.h, 5.1-5.8: inputs A, B and ConstB.
#include "CoreMinimal.h"
#include "Materials/MaterialExpression.h"

class UMaterialExpressionMax : public UMaterialExpression
{
public:
	FExpressionInput A;
	FExpressionInput B;
	float ConstB;
};
