#pragma once

#include "Core/Talent/OrvixTalentMaterial.h"
#include "Core/Talent/TalentMaterialInstance.h"

#include <memory>
#include <string>

namespace Orvix::Host
{
	class FHostTalentTexture;

	// A card's instance of the talent material: the two parameters the renderer reads. Game thread.
	class FHostTalentMaterialInstance final : public IOrvixTalentMaterialInstance
	{
	public:
		// The texture must be one of the host's (or null); unknown names are ignored.
		void SetTextureParameterValue(const std::string& Name, IOrvixTalentTexture* Texture) override;
		void SetScalarParameterValue(const std::string& Name, float Value) override;

		// Null until set (the material's default texture). Kept alive by the instance, as the
		// engine's instance keeps its texture parameter.
		const std::shared_ptr<const FHostTalentTexture>& GetTalentTexture() const { return TalentTexture; }
		float GetBrightness() const { return Brightness; }

	private:
		std::shared_ptr<const FHostTalentTexture> TalentTexture;
		float Brightness = FOrvixTalentMaterial::DefaultBrightness;
	};
}
