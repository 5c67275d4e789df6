/*
 * Records the texture and brightness parameters by name so the card can read them back for
 * drawing.
 */
#include "Host/Talent/HostTalentMaterialInstance.h"

#include "Host/Talent/HostTalentTexture.h"

namespace Orvix::Host
{
	void FHostTalentMaterialInstance::SetTextureParameterValue(const std::string& Name, IOrvixTalentTexture* Texture)
	{
		if (Name == FOrvixTalentMaterial::TextureParameterName)
		{
			// A texture of another type, or null, clears the parameter; shared_from_this needs the
			// texture to be owned by a shared_ptr, as the card's textures are.
			const auto* HostTexture = dynamic_cast<const FHostTalentTexture*>(Texture);
			TalentTexture = HostTexture ? HostTexture->shared_from_this() : nullptr;
		}
	}

	void FHostTalentMaterialInstance::SetScalarParameterValue(const std::string& Name, float Value)
	{
		if (Name == FOrvixTalentMaterial::BrightnessParameterName)
		{
			Brightness = Value;
		}
	}
}
