#pragma once

#include "Materials/MaterialExpression.h"

class UMaterialExpressionDivide : public UMaterialExpression
{
public:
	FExpressionInput A;
	FExpressionInput B;
	float ConstB;
};
