#include "OrvixTalentCard.h"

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

namespace
{
	FName ToName(const char* Name)
	{
		return FName(*OrvixStrings::ToEngine(Name));
	}

	// Unlit and masked: RGB / max(A, floor) x Brightness, cut by A. The graph lives in editor-only
	// data, so it can be built only where the editor's data is present.
	UMaterial* BuildTalentMaterial()
	{
		using Orvix::FOrvixTalentMaterial;

		UMaterial* Material = NewObject<UMaterial>(GetTransientPackage(), ToName(FOrvixTalentMaterial::MaterialName), RF_Transient);
		Material->MaterialDomain = MD_Surface;
		Material->BlendMode = BLEND_Masked;
		Material->SetShadingModel(MSM_Unlit);
		// Both faces drawn: a card seen from behind, or mirrored by a flip's negative scale.
		Material->TwoSided = true;

		const FString BlackPath = OrvixStrings::ToEngine(FOrvixTalentMaterial::DefaultTexturePath);
		UMaterialExpressionTextureSampleParameter2D* Sample = NewObject<UMaterialExpressionTextureSampleParameter2D>(Material);
		Sample->ParameterName = ToName(FOrvixTalentMaterial::TextureParameterName);
		Sample->Texture = LoadObject<UTexture2D>(nullptr, *BlackPath);
		Sample->SamplerType = SAMPLERTYPE_Color;

		// Output 4 of the sample is its alpha, output 0 its RGB.
		UMaterialExpressionMax* AlphaFloor = NewObject<UMaterialExpressionMax>(Material);
		AlphaFloor->ConstB = FOrvixTalentMaterial::AlphaFloor;
		AlphaFloor->A.Connect(4, Sample);

		UMaterialExpressionDivide* Unpremultiply = NewObject<UMaterialExpressionDivide>(Material);
		Unpremultiply->A.Connect(0, Sample);
		Unpremultiply->B.Connect(0, AlphaFloor);

		UMaterialExpressionScalarParameter* Brightness = NewObject<UMaterialExpressionScalarParameter>(Material);
		Brightness->ParameterName = ToName(FOrvixTalentMaterial::BrightnessParameterName);
		Brightness->DefaultValue = FOrvixTalentMaterial::DefaultBrightness;

		UMaterialExpressionMultiply* Emitted = NewObject<UMaterialExpressionMultiply>(Material);
		Emitted->A.Connect(0, Unpremultiply);
		Emitted->B.Connect(0, Brightness);

		FMaterialExpressionCollection& Expressions = Material->GetExpressionCollection();
		Expressions.AddExpression(Sample);
		Expressions.AddExpression(AlphaFloor);
		Expressions.AddExpression(Unpremultiply);
		Expressions.AddExpression(Brightness);
		Expressions.AddExpression(Emitted);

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
