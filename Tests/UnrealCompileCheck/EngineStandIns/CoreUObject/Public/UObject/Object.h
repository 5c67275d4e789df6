#pragma once

// Mirrors CoreUObject/Public/UObject/Object.h (with what it brings from UObjectGlobals.h and
// ObjectPtr.h), 5.1-5.8: objects, their creation and lookup, object pointers.
// CoreMinimal.h only before 5.2's include order; ObjectPtr.h is reached from 5.4 (before, it
// includes this header instead).
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#include "CoreMinimal.h"
#endif
#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
#include "UObject/ObjectPtr.h"
#endif

enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Transient = 0x40,
};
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
	// Each reflected class has its own, from its generated body.
	static UClass* StaticClass();

	virtual class UWorld* GetWorld() const;
#if WITH_EDITOR
	virtual void PreEditChange(class FProperty* PropertyAboutToChange);
	void PostEditChange();
	virtual void PostEditChangeProperty(struct FPropertyChangedEvent& PropertyChangedEvent);
#endif
	void AddToRoot();

	template <typename TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false);
};

UPackage* GetTransientPackage();

// UObjectGlobals.h, which Object.h brings in.
UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass = false);
FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

template <typename T>
T* NewObject(UObject* Outer = GetTransientPackage());
template <typename T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags);

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name);

template <typename T>
const T* GetDefault();

class UPackage : public UObject
{
};
