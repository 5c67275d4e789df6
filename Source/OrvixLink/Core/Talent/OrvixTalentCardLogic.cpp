#include "Core/Talent/OrvixTalentCardLogic.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Talent/NdiTalentVideo.h"
#include "Core/Talent/OrvixTalentMaterial.h"
#include "Core/Talent/TalentCardActor.h"
#include "Core/Talent/TalentCardPlacement.h"
#include "Core/Talent/TalentMaterialInstance.h"
#include "Core/Talent/TalentTexture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Orvix
{
	FOrvixTalentCardLogic::FOrvixTalentCardLogic(IOrvixTalentCardActor& InActor, FVideoFactory InMakeVideo)
		: Actor(InActor), MakeVideo(InMakeVideo ? std::move(InMakeVideo) : FVideoFactory(&FNdiTalentVideo::Make))
	{
	}

	FOrvixTalentCardLogic::~FOrvixTalentCardLogic() = default;

	void FOrvixTalentCardLogic::StartTalent(int32_t TalentNumber)
	{
		// The old receiver is dropped, and its thread joined, only once the new one runs.
		std::unique_ptr<IOrvixTalentVideo> NewInput = MakeVideo(Printf("(Orvix Talent %d)", TalentNumber));
		Input = std::move(NewInput);

		if (IOrvixTalentMaterialInstance* NewMaterial = Actor.CreateMaterialInstance())
		{
			Material = NewMaterial;
		}
		Actor.GetActor().SetActorHiddenInGame(true);
	}

	void FOrvixTalentCardLogic::UpdateTalent(
		const FOrvixTalentPose& Pose, const FTransform& Stage, bool bTalentLive, const FOrvixLinkSettings& Settings)
	{
		TakeNewFrame();
		if (Material)
		{
			Material->SetScalarParameterValue(FOrvixTalentMaterial::BrightnessParameterName, Settings.TalentBrightness);
		}
		Actor.SetCastShadow(Settings.bTalentCastsShadow);

		const bool bHasSize = FTalentCardPlacement::HasSize(Pose);
		const bool bFresh = Input && Input->SecondsSinceFrame() < FreshFrameSeconds;
		const bool bVisible =
			Settings.bShowTalent && bTalentLive && Pose.bVisible && bHasPicture && bFresh && Material != nullptr && bHasSize;
		Actor.GetActor().SetActorHiddenInGame(!bVisible);

		// Placed while hidden too, so it shows in the right place the moment it shows.
		if (bHasSize)
		{
			Actor.GetActor().SetActorTransform(
				FTalentCardPlacement::Compute(Pose, Stage, Settings.bFlipTalentHorizontal, Settings.bFlipTalentVertical));
		}

		if (!Input)
		{
			Status = "Off";
		}
		else if (!Material)
		{
			ReportNoMaterial();
			Status = NoMaterialStatus;
		}
		else if (!bVisible)
		{
			Status = Input->GetStatus();
		}
		else
		{
			Status = Printf("Showing the talent (%d x %d)", Picture ? Picture->GetSizeX() : 0, Picture ? Picture->GetSizeY() : 0);
		}
	}

	namespace
	{
		// Every card of every Play run has the same cause: one line is enough.
		std::atomic<bool>& NoMaterialReported()
		{
			static std::atomic<bool> bReported{false};
			return bReported;
		}
	}

	void FOrvixTalentCardLogic::ReportNoMaterial()
	{
		if (!NoMaterialReported().exchange(true))
		{
			OrvixLog(LogOrvixTalent, ELogVerbosity::Warning, NoMaterialStatus);
		}
	}

	void FOrvixTalentCardLogic::ResetNoMaterialReport()
	{
		NoMaterialReported().store(false);
	}

	void FOrvixTalentCardLogic::EndPlay()
	{
		Input.reset();
	}

	void FOrvixTalentCardLogic::TakeNewFrame()
	{
		FOrvixFrameBytes Bytes;
		int32_t Width = 0;
		int32_t Height = 0;
		if (!Input || !Input->Fetch(Bytes, Width, Height))
		{
			return;
		}
		// The texture is re-made only when the picture changes size.
		if (!Picture || Picture->GetSizeX() != Width || Picture->GetSizeY() != Height)
		{
			Picture = Actor.CreateTransientTexture(Width, Height);
			if (Picture && Material)
			{
				Material->SetTextureParameterValue(FOrvixTalentMaterial::TextureParameterName, Picture);
			}
		}
		if (Picture)
		{
			Upload(std::move(Bytes), Width, Height);
			bHasPicture = true;
		}
	}

	void FOrvixTalentCardLogic::Upload(FOrvixFrameBytes Bytes, int32_t Width, int32_t Height)
	{
		// The upload reads the receiver's own buffer, no copy: the clean-up holds it until the
		// rendering side has consumed it, then lets it go back to the receiver.
		const uint8_t* Data = Bytes->data();
		auto Region = std::make_unique<FOrvixTextureRegion>();
		Region->Width = static_cast<uint32_t>(Width);
		Region->Height = static_cast<uint32_t>(Height);
		Picture->UpdateTextureRegions(0, 1, Region.release(), static_cast<uint32_t>(Width) * 4, 4, Data,
			[Held = std::move(Bytes)](const uint8_t* /*SrcData*/, const FOrvixTextureRegion* Regions) mutable {
				delete Regions;
				Held.reset();
			});
	}
}
