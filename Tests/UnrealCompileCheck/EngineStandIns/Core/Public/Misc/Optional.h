#pragma once

// Mirrors Core/Public/Misc/Optional.h, 5.1-5.8: a value that may be absent.
#include "CoreTypes.h"

template <typename OptionalType>
struct TOptional
{
	bool IsSet() const;
	const OptionalType& GetValue() const;
};
