/*
 * Gives the card logic the engine objects it draws into: a dynamic material instance and a
 * transient BGRA texture. Each object is stored on one of the card's properties and bound into a
 * member wrapper, whose address is returned. Either method returns null when the engine object
 * cannot be made.
 */
#include "OrvixTalentCardPort.h"

#include "OrvixTalentCard.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInstanceDynamic.h"

#include "Core/Talent/TalentCardSetup.h"

FOrvixTalentCardPort::FOrvixTalentCardPort(AOrvixTalentCard& InCard) : Card(InCard), Actor(&InCard)
{
}

void FOrvixTalentCardPort::SetCastShadow(bool bCastShadow)
{
	if (Card.Card)
	{
		Card.Card->SetCastShadow(bCastShadow);
	}
}

Orvix::IOrvixTalentMaterialInstance* FOrvixTalentCardPort::CreateMaterialInstance()
{
	UMaterialInterface* TalentMaterial = AOrvixTalentCard::GetTalentMaterial();
	if (!TalentMaterial)
	{
		return nullptr;
	}
	// The card is the outer, so the instance belongs to the card.
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(TalentMaterial, &Card);
	if (!Instance)
	{
		return nullptr;
	}
	Card.Material = Instance;
	if (Card.Card)
	{
		Card.Card->SetMaterial(0, Instance);
	}
	Material.Bind(Instance);
	return &Material;
}

Orvix::IOrvixTalentTexture* FOrvixTalentCardPort::CreateTransientTexture(int32_t Width, int32_t Height)
{
	UTexture2D* Texture = UTexture2D::CreateTransient(Width, Height, PF_B8G8R8A8);
	// Assigned before the null check, so a failed creation also clears the card's earlier texture.
	// The wrapper is unbound for the same reason.
	Card.Picture = Texture;
	if (!Texture)
	{
		Picture.Bind(nullptr);
		return nullptr;
	}
	const Orvix::FTalentTextureSetup& Setup = Orvix::TalentTextureSetup;
	Texture->SRGB = Setup.bSrgb;
	Texture->Filter = Setup.bBilinearFilter ? TF_Bilinear : TF_Nearest;
	Texture->AddressX = Setup.bClampToEdge ? TA_Clamp : TA_Wrap;
	Texture->AddressY = Setup.bClampToEdge ? TA_Clamp : TA_Wrap;
	Texture->NeverStream = Setup.bNeverStreamed;
	// Called after the settings above so the render resource is built with them.
	Texture->UpdateResource();
	Picture.Bind(Texture);
	return &Picture;
}
