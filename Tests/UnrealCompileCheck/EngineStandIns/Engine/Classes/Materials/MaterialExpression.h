#pragma once

#include "UObject/Object.h"

class UMaterialExpression;

struct FExpressionInput
{
#if WITH_EDITOR
	void Connect(int32 InOutputIndex, UMaterialExpression* InExpression);
#endif
};

class UMaterialExpression : public UObject
{
};
