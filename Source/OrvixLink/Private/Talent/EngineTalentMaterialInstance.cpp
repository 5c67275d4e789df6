/*
 * Passes the core's named parameters to the bound dynamic material instance, converting each
 * std::string name into an engine FName first.
 */
#include "Talent/EngineTalentMaterialInstance.h"

#include "OrvixStrings.h"
#include "Talent/EngineTalentTexture.h"

#include "Engine/Texture2D.h"
#include "Materials/MaterialInstanceDynamic.h"

void FEngineTalentMaterialInstance::SetTextureParameterValue(const std::string& Name, Orvix::IOrvixTalentTexture* Texture)
{
	const FString ParameterName = OrvixStrings::ToEngine(Name);
	// A null texture port becomes a null texture through FromPort.
	Instance->SetTextureParameterValue(FName(*ParameterName), FEngineTalentTexture::FromPort(Texture));
}

void FEngineTalentMaterialInstance::SetScalarParameterValue(const std::string& Name, float Value)
{
	const FString ParameterName = OrvixStrings::ToEngine(Name);
	Instance->SetScalarParameterValue(FName(*ParameterName), Value);
}
