#pragma once

// Mirrors Core/Public/Templates/Function.h, 5.1-5.8: TFunction and TUniqueFunction.
#include "CoreTypes.h"

template <typename FunctionType>
class TFunction;
template <typename ResultType, typename... ParamTypes>
class TFunction<ResultType(ParamTypes...)>
{
public:
	TFunction();
	// A body only so that a lambda (a type without linkage) can be passed.
	template <typename FunctorType>
	TFunction(FunctorType&&)
	{
	}
	ResultType operator()(ParamTypes... Params) const;
};

template <typename FunctionType>
class TUniqueFunction;
template <typename ResultType, typename... ParamTypes>
class TUniqueFunction<ResultType(ParamTypes...)>
{
public:
	// A body only so that a lambda (a type without linkage) can be passed.
	template <typename FunctorType>
	TUniqueFunction(FunctorType&&)
	{
	}
	TUniqueFunction(TUniqueFunction&&);
	TUniqueFunction(const TUniqueFunction&) = delete;
	ResultType operator()(ParamTypes... Params) const;
};
