/*
 * The card logic sets the talent material's texture and scalar parameters through this game-thread
 * interface, by name. Instances can be neither copied nor assigned, and they are deleted through
 * the virtual destructor.
 */
#pragma once

#include <string>

namespace Orvix
{
	class IOrvixTalentTexture;

	// A card's dynamic instance of the talent material (UMaterialInstanceDynamic). Game thread.
	class IOrvixTalentMaterialInstance
	{
	public:
		IOrvixTalentMaterialInstance() = default;
		virtual ~IOrvixTalentMaterialInstance() = default;
		IOrvixTalentMaterialInstance(const IOrvixTalentMaterialInstance&) = delete;
		IOrvixTalentMaterialInstance& operator=(const IOrvixTalentMaterialInstance&) = delete;

		virtual void SetTextureParameterValue(const std::string& Name, IOrvixTalentTexture* Texture) = 0;
		virtual void SetScalarParameterValue(const std::string& Name, float Value) = 0;
	};
}
