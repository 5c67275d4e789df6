#pragma once

// Mirrors Core/Public/Templates/RefCounting.h, 5.1-5.8: the reference-counted pointer's reads.
#include "CoreTypes.h"
template <typename ReferencedType>
class TRefCountPtr
{
public:
	ReferencedType* GetReference() const;
	ReferencedType* operator->() const;
	explicit operator bool() const;
};
