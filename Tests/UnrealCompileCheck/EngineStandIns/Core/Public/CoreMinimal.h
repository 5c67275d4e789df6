#pragma once

// Mirrors Core/Public/CoreMinimal.h, 5.1-5.8: the basic types, strings, containers, math and
// logging it brings in.
#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include "Templates/Function.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/Transform.h"
#include "Templates/SharedPointer.h"
#include "Misc/Optional.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <type_traits>
#include <utility>

// Declared by Delegates/DelegateSignatureImpl.inl (and Serialization/Archive.h), which every
// version reaches from here; ObjectPtr.h defines it.
template <typename T>
struct TObjectPtr;

#define check(Condition) ((void)(Condition))

// Reflection markers: read by the engine's header tool, nothing for the compiler.
#define UCLASS(...)
#define UPROPERTY(...)
#define GENERATED_BODY()

// Internationalization/Text.h and Internationalization.h, which CoreMinimal.h brings in: the
// user-facing text and its localized literal.
class FText
{
public:
	FText();
	static FText FromString(const FString& String);
	static const FText& GetEmpty();
};
FText OrvixStandInLocText(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Text);
// One level more, so the namespace macro expands before TEXT pastes it.
#define ORVIX_STANDIN_TEXT(Literal) TEXT(Literal)
#define LOCTEXT(InKey, InTextLiteral) OrvixStandInLocText(ORVIX_STANDIN_TEXT(LOCTEXT_NAMESPACE), TEXT(InKey), TEXT(InTextLiteral))

// Misc/Guid.h, which CoreMinimal.h brings in.
struct FGuid
{
	FGuid();
};

template <typename T>
std::remove_reference_t<T>&& MoveTemp(T&& Object);

// UTF-8 <-> TCHAR conversion helpers; the macros yield a pointer valid for the full expression.
class FTCHARFromUTF8
{
public:
	explicit FTCHARFromUTF8(const ANSICHAR* Text);
	const TCHAR* Get() const;
};
class FUTF8FromTCHAR
{
public:
	explicit FUTF8FromTCHAR(const TCHAR* Text);
	const ANSICHAR* Get() const;
};
#define UTF8_TO_TCHAR(Text) (FTCHARFromUTF8((const ANSICHAR*)(Text)).Get())
#define TCHAR_TO_UTF8(Text) (FUTF8FromTCHAR((const TCHAR*)(Text)).Get())

template <typename ElementType>
class TArray
{
public:
	TArray();
	int32 Num() const;
	void SetNumUninitialized(int32 NewNum);
	ElementType* GetData();
	const ElementType* GetData() const;
};

template <typename KeyType, typename ValueType>
class TMap
{
public:
	ValueType* Find(const KeyType& Key);
	const ValueType* Find(const KeyType& Key) const;
	ValueType& Add(const KeyType& Key, const ValueType& Value);
	int32 Remove(const KeyType& Key);
	void Empty();
	int32 Num() const;
};

class FDelegateHandle
{
public:
	FDelegateHandle();
	bool IsValid() const;
	void Reset();
};

// Logging: a category object per DECLARE/DEFINE pair; UE_LOG checks category, verbosity, format.
namespace ELogVerbosity
{
	enum Type : uint8
	{
		NoLogging,
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
	};
}

struct FLogCategoryBase
{
	bool IsSuppressed(ELogVerbosity::Type Verbosity) const;
};

template <ELogVerbosity::Type DefaultVerbosity, ELogVerbosity::Type CompileTimeVerbosity>
struct TLogCategory : FLogCategoryBase
{
	explicit TLogCategory(const TCHAR* Name);
};

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                      \
	extern struct FLogCategory##CategoryName                                                                   \
		: public TLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>            \
	{                                                                                                          \
		FLogCategory##CategoryName() : TLogCategory(TEXT(#CategoryName)) {}                                    \
	} CategoryName;
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

void OrvixStandInLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...);
#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                           \
	OrvixStandInLog(CategoryName, ELogVerbosity::Verbosity, Format __VA_OPT__(, ) __VA_ARGS__)

#include "CoreGlobals.h"

template <typename EnumType>
class TEnumAsByte
{
public:
	TEnumAsByte();
	TEnumAsByte(EnumType Value);
	operator EnumType() const;
};
