#pragma once

#include "Materials/MaterialExpression.h"

class UMaterialExpressionMultiply : public UMaterialExpression
{
public:
	FExpressionInput A;
	FExpressionInput B;
	float ConstB;
};
