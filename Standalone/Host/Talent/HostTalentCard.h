#pragma once

#include "Core/Talent/OrvixTalentCardLogic.h"
#include "Core/Talent/TalentCardActor.h"
#include "Core/Talent/TalentCardSetup.h"
#include "Core/World/WeakRef.h"
#include "Host/Render/RenderScene.h"
#include "Host/Talent/HostTalentMaterialInstance.h"
#include "Host/Talent/HostTalentTexture.h"
#include "Host/World/HostActor.h"

#include <memory>

namespace Orvix::Host
{
	// The talent card actor of the headless world (the engine's AOrvixTalentCard): the plane mesh
	// with its material instance and texture, its behaviour delegated to FOrvixTalentCardLogic.
	// Never ticks by itself: the play director updates it.
	class FHostTalentCard final : public FHostActor, public IOrvixTalentCardActor
	{
	public:
		// MakeVideo empty: an NDI receiver.
		FHostTalentCard(FHostWorld& InWorld, std::string InName, FOrvixTalentCardLogic::FVideoFactory MakeVideo = {});

		FOrvixTalentCardLogic& GetLogic() { return Logic; }
		const std::string& GetStatus() const { return Logic.GetStatus(); }

		// How its plane was made, as the engine's card makes it.
		const FTalentCardComponentSetup& GetComponentSetup() const { return ComponentSetup; }
		// The picture's texture; null before the first frame.
		const FHostTalentTexture* GetPicture() const { return Picture.get(); }

		// The card as the renderer draws it; false when it draws nothing (hidden, no material).
		bool GetRenderCard(FRenderCard& OutCard) const;

		// A weak reference for the play director's roster.
		static TOrvixWeakRef<FOrvixTalentCardLogic> MakeWeakRef(const std::shared_ptr<FHostTalentCard>& Card);

		// FHostActor
		void EndPlay() override { Logic.EndPlay(); }

		// IOrvixTalentCardActor
		IOrvixActor& GetActor() override { return *this; }
		// The software renderer draws no shadows.
		void SetCastShadow(bool /*bInCastShadow*/) override {}
		IOrvixTalentMaterialInstance* CreateMaterialInstance() override;
		IOrvixTalentTexture* CreateTransientTexture(int32_t Width, int32_t Height) override;

	private:
		FTalentCardComponentSetup ComponentSetup = TalentCardComponentSetup;
		std::unique_ptr<FHostTalentMaterialInstance> Material;
		std::shared_ptr<FHostTalentTexture> Picture;
		// Last: it holds references to the members above and is destroyed first.
		FOrvixTalentCardLogic Logic;
	};
}
