#pragma once

#include "Materials/MaterialExpression.h"

class UMaterialExpressionMax : public UMaterialExpression
{
public:
	FExpressionInput A;
	FExpressionInput B;
	float ConstB;
};
