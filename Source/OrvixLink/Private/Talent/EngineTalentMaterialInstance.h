#pragma once

#include "Core/Talent/TalentMaterialInstance.h"

class UMaterialInstanceDynamic;

// A card's dynamic instance of the talent material. Rebound when the card makes a new one.
// Game thread.
class FEngineTalentMaterialInstance final : public Orvix::IOrvixTalentMaterialInstance
{
public:
	void Bind(UMaterialInstanceDynamic* InInstance) { Instance = InInstance; }

	void SetTextureParameterValue(const std::string& Name, Orvix::IOrvixTalentTexture* Texture) override;
	void SetScalarParameterValue(const std::string& Name, float Value) override;

private:
	UMaterialInstanceDynamic* Instance = nullptr;
};
