#pragma once

#include "Materials/MaterialExpression.h"

class UMaterialExpressionScalarParameter : public UMaterialExpression
{
public:
	FName ParameterName;
	float DefaultValue;
};
