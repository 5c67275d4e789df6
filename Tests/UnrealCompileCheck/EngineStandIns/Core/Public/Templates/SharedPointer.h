#pragma once

// Mirrors Core/Public/Templates/SharedPointer.h, 5.1-5.8: TSharedPtr and TWeakPtr.
#include "CoreTypes.h"
#include "CoreGlobals.h"

#include <cstddef>

template <typename ObjectType>
class TSharedPtr
{
public:
	TSharedPtr();
	TSharedPtr(std::nullptr_t);
	ObjectType* Get() const;
	ObjectType* operator->() const;
	ObjectType& operator*() const;
	bool IsValid() const;
	explicit operator bool() const;
	void Reset();
};

template <typename ObjectType>
class TWeakPtr
{
public:
	TWeakPtr();
	TWeakPtr(const TSharedPtr<ObjectType>& Shared);
	TSharedPtr<ObjectType> Pin() const;
	bool IsValid() const;
	void Reset();
};
