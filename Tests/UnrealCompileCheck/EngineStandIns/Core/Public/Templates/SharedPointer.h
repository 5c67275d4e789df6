/*
 * Declares a shared pointer and its weak counterpart: a weak pointer is built from a shared one,
 * and Pin turns it back into a shared pointer that can be tested with IsValid or the bool
 * conversion.
 */
#pragma once

// Mirrors Core/Public/Templates/SharedPointer.h, 5.1-5.8: TSharedPtr and TWeakPtr.
#include "CoreTypes.h"
#include "CoreGlobals.h"

#include <cstddef>
#include <type_traits>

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
	// Explicit, so the pointer can be tested in an if or with logical operators but does not
	// silently turn into a bool in arithmetic or assignment.
	explicit operator bool() const;
	void Reset();
	// From a pointer to a derived type, as the engine converts them.
	template <typename OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const TSharedPtr<OtherType>& Other);
};

template <typename ObjectType, typename... ArgTypes>
TSharedPtr<ObjectType> MakeShared(ArgTypes&&... Args);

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
