/*
 * Declares the material with its domain, blend mode, two-sided flag and shading setter, and, under
 * WITH_EDITORONLY_DATA and WITH_EDITOR, access to the editor-only graph outputs and the expression
 * collection. From 5.2 EMaterialDomain is only forward-declared here, so code that names MD_
 * values must also include MaterialDomain.h; in 5.1 MaterialShared.h supplies the full enum.
 */
#pragma once

// Mirrors Engine/Classes/Materials/Material.h, 5.1-5.8 (the expression collection from
// MaterialExpression.h): domain, blend, shading, editor-only graph.
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Materials/MaterialInterface.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#include "MaterialShared.h"
#endif
#include "Materials/MaterialExpression.h"

#if ORVIX_STANDIN_ENGINE_MINOR >= 2
// The ": int" base makes this opaque declaration legal and lets TEnumAsByte<EMaterialDomain> below
// be used before the enumerators are seen.
enum EMaterialDomain : int;
#endif

enum EBlendMode : int
{
	BLEND_Opaque,
	BLEND_Masked,
	BLEND_Translucent,
	BLEND_Additive,
};

enum EMaterialShadingModel : int
{
	MSM_Unlit,
	MSM_DefaultLit,
};

// Both derive from FExpressionInput, so in WITH_EDITOR builds Connect works on EmissiveColor and
// OpacityMask.
struct FColorMaterialInput : FExpressionInput
{
};
struct FScalarMaterialInput : FExpressionInput
{
};

// The material's graph outputs, editor-only data.
class UMaterialEditorOnlyData : public UObject
{
public:
	FColorMaterialInput EmissiveColor;
	FScalarMaterialInput OpacityMask;
};

struct FMaterialExpressionCollection
{
	void AddExpression(UMaterialExpression* InExpression);
};

class UMaterial : public UMaterialInterface
{
public:
	TEnumAsByte<EMaterialDomain> MaterialDomain;
	TEnumAsByte<EBlendMode> BlendMode;
	uint8 TwoSided : 1;

	void SetShadingModel(EMaterialShadingModel NewModel);
#if WITH_EDITORONLY_DATA
	// Reaching EmissiveColor or OpacityMask needs this getter, so such code must sit under
	// WITH_EDITORONLY_DATA.
	virtual UMaterialEditorOnlyData* GetEditorOnlyData();
	virtual const UMaterialEditorOnlyData* GetEditorOnlyData() const;
#endif
#if WITH_EDITOR
	FMaterialExpressionCollection& GetExpressionCollection();
	const FMaterialExpressionCollection& GetExpressionCollection() const;
#endif
};
