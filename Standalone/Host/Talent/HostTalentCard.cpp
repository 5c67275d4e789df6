/*
 * Hosts the talent card's logic in the headless world: the logic asks the card for a material
 * instance and a texture, and GetRenderCard hands the renderer the transform, picture and
 * brightness those hold.
 */
#include "Host/Talent/HostTalentCard.h"

#include "Host/World/HostWeakPtr.h"

namespace Orvix::Host
{
	FHostTalentCard::FHostTalentCard(FHostWorld& InWorld, std::string InName, FOrvixTalentCardLogic::FVideoFactory MakeVideo)
		: FHostActor(InWorld, std::move(InName)), Logic(*this, std::move(MakeVideo))
	{
	}

	TOrvixWeakRef<FOrvixTalentCardLogic> FHostTalentCard::MakeWeakRef(const std::shared_ptr<FHostTalentCard>& Card)
	{
		return MakeLogicWeakRef<FOrvixTalentCardLogic>(Card);
	}

	IOrvixTalentMaterialInstance* FHostTalentCard::CreateMaterialInstance()
	{
		// A new instance replaces the previous one; the card holds one at a time.
		Material = std::make_unique<FHostTalentMaterialInstance>();
		return Material.get();
	}

	IOrvixTalentTexture* FHostTalentCard::CreateTransientTexture(int32_t Width, int32_t Height)
	{
		// Dropped first, so a zero or negative size leaves no texture and returns null; a material
		// that still holds the old texture keeps it alive.
		Picture.reset();
		if (Width > 0 && Height > 0)
		{
			Picture = std::make_shared<FHostTalentTexture>(Width, Height);
		}
		return Picture.get();
	}

	bool FHostTalentCard::GetRenderCard(FRenderCard& OutCard) const
	{
		if (IsHidden() || IsPendingKill() || !Material)
		{
			return false;
		}
		const std::shared_ptr<const FHostTalentTexture>& Texture = Material->GetTalentTexture();
		OutCard.World = GetActorTransform();
		// Null when no texture was set or nothing has been uploaded yet.
		OutCard.Picture = Texture ? Texture->GetPicture() : nullptr;
		OutCard.Brightness = Material->GetBrightness();
		return true;
	}
}
