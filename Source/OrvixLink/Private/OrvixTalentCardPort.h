#pragma once

#include "Ports/EngineActor.h"
#include "Talent/EngineTalentMaterialInstance.h"
#include "Talent/EngineTalentTexture.h"

#include "Core/Talent/TalentCardActor.h"

class AOrvixTalentCard;

// AOrvixTalentCard as the core's card logic sees it: the actor, its mesh, and the texture and
// material instance it makes and keeps. The card owns this port. Game thread only.
class FOrvixTalentCardPort final : public Orvix::IOrvixTalentCardActor
{
public:
	explicit FOrvixTalentCardPort(AOrvixTalentCard& InCard);

	Orvix::IOrvixActor& GetActor() override { return Actor; }

	void SetCastShadow(bool bCastShadow) override;
	Orvix::IOrvixTalentMaterialInstance* CreateMaterialInstance() override;
	Orvix::IOrvixTalentTexture* CreateTransientTexture(int32_t Width, int32_t Height) override;

private:
	AOrvixTalentCard& Card;
	FEngineActor Actor;
	FEngineTalentTexture Picture;
	FEngineTalentMaterialInstance Material;
};
