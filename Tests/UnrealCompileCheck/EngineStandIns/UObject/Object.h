/*
 * Declares the object-system surface that the plugin compiles against: object flags with combining
 * operators, the UObject base with its editor-change hooks and subobject creation, and free
 * functions to create, load and read default objects. Strong and weak pointer templates wrap these
 * objects, and each template converts back to a raw pointer through Get.
 */
#pragma once

// Stand-in: objects, classes and the object system's global functions.
#include "CoreMinimal.h"

enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Transient = 0x40,
};
// Or-ing two values of this unscoped enum gives an int, which does not convert back implicitly, so
// these overloads keep the result an EObjectFlags (e.g. RF_Transient | RF_NoFlags).
EObjectFlags operator|(EObjectFlags A, EObjectFlags B);
EObjectFlags& operator|=(EObjectFlags& A, EObjectFlags B);

class UClass;
class UPackage;

class FObjectInitializer
{
public:
	static FObjectInitializer& Get();
};

class UObject
{
public:
	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject();

	virtual class UWorld* GetWorld() const;
	virtual void PreEditChange(class FProperty* PropertyAboutToChange);
	virtual void PostEditChange();
	virtual void PostEditChangeProperty(struct FPropertyChangedEvent& PropertyChangedEvent);
	void AddToRoot();

	template <typename TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false);
};

UPackage* GetTransientPackage();

// Name defaults to NAME_None and Flags to RF_NoFlags, so NewObject<T>(Outer) alone is a valid
// call.
template <typename T>
T* NewObject(UObject* Outer, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags);

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name);

template <typename T>
const T* GetDefault();

class UPackage : public UObject
{
};

template <typename T>
class TObjectPtr
{
public:
	TObjectPtr();
	TObjectPtr(std::nullptr_t);
	TObjectPtr(T* Object);
	TObjectPtr& operator=(T* Object);
	T* Get() const;
	operator T*() const;
	T* operator->() const;
	// Explicit, so the pointer can be tested in a condition but does not turn into a bool in
	// assignments or arithmetic.
	explicit operator bool() const;
};

template <typename T>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr();
	TWeakObjectPtr(const T* Object);
	TWeakObjectPtr& operator=(const T* Object);
	T* Get() const;
	bool IsValid() const;
	void Reset();
};

class FWeakObjectPtr
{
public:
	FWeakObjectPtr();
	FWeakObjectPtr(const UObject* Object);
	FWeakObjectPtr& operator=(const UObject* Object);
	UObject* Get() const;
};
