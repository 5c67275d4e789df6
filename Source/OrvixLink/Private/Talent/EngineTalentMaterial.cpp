#include "OrvixTalentCard.h"

#include "OrvixEngineVersion.h"
#include "OrvixStrings.h"

#include "Core/Talent/OrvixTalentMaterial.h"

#if WITH_EDITOR
#include "Engine/Texture2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionDivide.h"
#include "Materials/MaterialExpressionMax.h"
#include "Materials/MaterialExpressionMultiply.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"
#if ORVIX_MATERIAL_DOMAIN_HEADER
#include "MaterialDomain.h"
#endif

namespace
{
	FName ToName(const char* Name)
	{
		return FName(*OrvixStrings::ToEngine(Name));
	}

	// The material's name, or a free one when an object of that name is still there (after a live
	// coding reload the old module's material stays in the transient package).
	FName FreeMaterialName()
	{
		const FName Wanted = ToName(Orvix::FOrvixTalentMaterial::MaterialName);
		if (!StaticFindObjectFast(nullptr, GetTransientPackage(), Wanted))
		{
			return Wanted;
		}
		return MakeUniqueObjectName(GetTransientPackage(), UMaterial::StaticClass(), Wanted);
	}

	// As the material editor adds a node: it knows its material and has its own GUID (and a
	// parameter its parameter GUID), which the material's compilation and caching key on.
	template <typename ExpressionType>
	ExpressionType* AddExpression(UMaterial* Material)
	{
		ExpressionType* Expression = NewObject<ExpressionType>(Material);
		Expression->Material = Material;
		Expression->UpdateMaterialExpressionGuid(true, false);
		Expression->UpdateParameterGuid(true, false);
		Material->GetExpressionCollection().AddExpression(Expression);
		return Expression;
	}

	// Unlit and masked: RGB / max(A, floor) x Brightness, cut by A. The graph lives in editor-only
	// data, so it can be built only where the editor's data is present.
	UMaterial* BuildTalentMaterial()
	{
		using Orvix::FOrvixTalentMaterial;

		UMaterial* Material = NewObject<UMaterial>(GetTransientPackage(), FreeMaterialName(), RF_Transient);
		Material->MaterialDomain = MD_Surface;
		Material->BlendMode = BLEND_Masked;
		Material->SetShadingModel(MSM_Unlit);
		// Both faces drawn: a card seen from behind, or mirrored by a flip's negative scale.
		Material->TwoSided = true;

		const FString BlackPath = OrvixStrings::ToEngine(FOrvixTalentMaterial::DefaultTexturePath);
		UMaterialExpressionTextureSampleParameter2D* Sample = AddExpression<UMaterialExpressionTextureSampleParameter2D>(Material);
		Sample->ParameterName = ToName(FOrvixTalentMaterial::TextureParameterName);
		Sample->Texture = LoadObject<UTexture2D>(nullptr, *BlackPath);
		Sample->SamplerType = SAMPLERTYPE_Color;

		// Output 4 of the sample is its alpha, output 0 its RGB.
		UMaterialExpressionMax* AlphaFloor = AddExpression<UMaterialExpressionMax>(Material);
		AlphaFloor->ConstB = FOrvixTalentMaterial::AlphaFloor;
		AlphaFloor->A.Connect(4, Sample);

		UMaterialExpressionDivide* Unpremultiply = AddExpression<UMaterialExpressionDivide>(Material);
		Unpremultiply->A.Connect(0, Sample);
		Unpremultiply->B.Connect(0, AlphaFloor);

		UMaterialExpressionScalarParameter* Brightness = AddExpression<UMaterialExpressionScalarParameter>(Material);
		Brightness->ParameterName = ToName(FOrvixTalentMaterial::BrightnessParameterName);
		Brightness->DefaultValue = FOrvixTalentMaterial::DefaultBrightness;

		UMaterialExpressionMultiply* Emitted = AddExpression<UMaterialExpressionMultiply>(Material);
		Emitted->A.Connect(0, Unpremultiply);
		Emitted->B.Connect(0, Brightness);

		UMaterialEditorOnlyData* Outputs = Material->GetEditorOnlyData();
		Outputs->EmissiveColor.Connect(0, Emitted);
		Outputs->OpacityMask.Connect(4, Sample);

		// The edit notifications compile the material.
		Material->PreEditChange(nullptr);
		Material->PostEditChange();
		Material->AddToRoot();
		return Material;
	}
}
#endif

UMaterialInterface* AOrvixTalentCard::GetTalentMaterial()
{
#if WITH_EDITOR
	// Built once per process; the root set keeps it, so the reference stays valid across Play runs.
	static FWeakObjectPtr TalentMaterial;
	if (UObject* Existing = TalentMaterial.Get())
	{
		return static_cast<UMaterialInterface*>(Existing);
	}
	UMaterial* Built = BuildTalentMaterial();
	TalentMaterial = Built;
	return Built;
#else
	return nullptr;
#endif
}
