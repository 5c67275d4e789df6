#pragma once

// Mirrors Core/Public/CoreMinimal.h, 5.1-5.8: the basic types, strings, containers, math and
// logging it brings in.
#include "UObject/WeakObjectPtrTemplates.h"
#include "CoreTypes.h"

#include <type_traits>
#include <utility>

#define check(Condition) ((void)(Condition))

// Reflection markers: read by the engine's header tool, nothing for the compiler.
#define UCLASS(...)
#define UPROPERTY(...)
#define GENERATED_BODY()

class FString
{
public:
	FString();
	FString(const TCHAR* Text);
	FString(const FString&);
	FString& operator=(const FString&);
	~FString();

	const TCHAR* operator*() const;

	template <typename... ArgTypes>
	static FString Printf(const TCHAR* Format, ArgTypes... Args);
};

class FName
{
public:
	FName();
	FName(const TCHAR* Name);
	bool operator==(const FName& Other) const;
};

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
inline const FName NAME_None;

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

class FDelegateHandle
{
public:
	FDelegateHandle();
	bool IsValid() const;
	void Reset();
};

// Math, double precision in the engine's left-handed Z-up frame.
struct FVector
{
	double X, Y, Z;
	FVector();
	FVector(double InX, double InY, double InZ);
};

struct FRotator
{
	double Pitch, Yaw, Roll;
	FRotator();
	FRotator(double InPitch, double InYaw, double InRoll);
};

struct FQuat
{
	double X, Y, Z, W;
	FQuat();
	FQuat(double InX, double InY, double InZ, double InW);
	static const FQuat Identity;
};

struct FTransform
{
	FTransform();
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D);
	FQuat GetRotation() const;
	FVector GetTranslation() const;
	FVector GetScale3D() const;
	static const FTransform Identity;
};

template <typename T>
struct TVector2
{
	T X, Y;
	TVector2();
	TVector2(T InX, T InY);
	template <typename U>
	explicit TVector2(const TVector2<U>& Other);
	static const TVector2<T> ZeroVector;
};
template <typename T>
const TVector2<T> TVector2<T>::ZeroVector;
using FVector2D = TVector2<double>;
using FVector2f = TVector2<float>;

struct FIntPoint
{
	int32 X, Y;
};

struct FIntVector
{
	int32 X, Y, Z;
	FIntVector(int32 InX, int32 InY, int32 InZ);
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
