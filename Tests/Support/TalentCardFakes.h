#pragma once

#include "Core/Platform/Clock.h"
#include "Core/Talent/TalentCardActor.h"
#include "Core/Talent/TalentMaterialInstance.h"
#include "Core/Talent/TalentTexture.h"
#include "Core/Talent/TalentVideo.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvix
{
	// What the host's side of one talent's video does, shared by the fake receivers made for it.
	struct FFakeTalentFeed
	{
		// Shared with whoever fetched it, as the receiver hands its frames over.
		std::shared_ptr<std::vector<uint8_t>> Frame;
		int32_t Width = 0;
		int32_t Height = 0;
		bool bNewFrame = false;
		double LastFrameTime = 0.0;
		std::string Status = "Waiting for the NDI source (Orvix Talent 1)";
		// "make NAME" and "drop NAME", in order.
		std::vector<std::string> Events;

		// A new Width x Height frame of one BGRA colour, published now.
		void Publish(int32_t InWidth, int32_t InHeight, uint32_t Bgra = 0xFF2040C0u)
		{
			Width = InWidth;
			Height = InHeight;
			// A fresh buffer unless nobody else holds the last one, as the receiver reuses its own.
			if (!Frame || Frame.use_count() > 1)
			{
				Frame = std::make_shared<std::vector<uint8_t>>();
			}
			Frame->resize(static_cast<size_t>(Width) * Height * 4);
			for (size_t Index = 0; Index < Frame->size(); Index += 4)
			{
				(*Frame)[Index] = static_cast<uint8_t>(Bgra);
				(*Frame)[Index + 1] = static_cast<uint8_t>(Bgra >> 8);
				(*Frame)[Index + 2] = static_cast<uint8_t>(Bgra >> 16);
				(*Frame)[Index + 3] = static_cast<uint8_t>(Bgra >> 24);
			}
			bNewFrame = true;
			LastFrameTime = FClock::Seconds();
		}
	};

	class FFakeTalentVideo final : public IOrvixTalentVideo
	{
	public:
		FFakeTalentVideo(std::shared_ptr<FFakeTalentFeed> InFeed, std::string InName) : Feed(std::move(InFeed)), Name(std::move(InName))
		{
			Feed->Events.push_back("make " + Name);
		}
		~FFakeTalentVideo() override { Feed->Events.push_back("drop " + Name); }

		bool Fetch(FOrvixFrameBytes& OutBytes, int32_t& OutWidth, int32_t& OutHeight) override
		{
			if (!Feed->bNewFrame)
			{
				return false;
			}
			OutBytes = Feed->Frame;
			OutWidth = Feed->Width;
			OutHeight = Feed->Height;
			Feed->bNewFrame = false;
			return true;
		}
		double SecondsSinceFrame() const override
		{
			return Feed->LastFrameTime > 0.0 ? FClock::Seconds() - Feed->LastFrameTime : 1000000000.0;
		}
		std::string GetStatus() const override { return Feed->Status; }

		static auto Factory(std::shared_ptr<FFakeTalentFeed> Feed)
		{
			return [Feed](const std::string& SourceName) -> std::unique_ptr<IOrvixTalentVideo> {
				return std::make_unique<FFakeTalentVideo>(Feed, SourceName);
			};
		}

	private:
		std::shared_ptr<FFakeTalentFeed> Feed;
		std::string Name;
	};

	class FFakeTalentTexture final : public IOrvixTalentTexture
	{
	public:
		FFakeTalentTexture(int32_t InWidth, int32_t InHeight) : Width(InWidth), Height(InHeight) {}

		int32_t GetSizeX() const override { return Width; }
		int32_t GetSizeY() const override { return Height; }

		// Consumes the bytes at once, as an engine that uploads before the next frame, unless told
		// to hold the uploads as a rendering thread behind the game thread does.
		void UpdateTextureRegions(int32_t MipIndex, uint32_t NumRegions, const FOrvixTextureRegion* Regions, uint32_t SrcPitch,
			uint32_t SrcBpp, const uint8_t* SrcData, FCleanUp CleanUp) override
		{
			++UploadCount;
			LastMip = MipIndex;
			LastRegionCount = NumRegions;
			LastRegion = Regions[0];
			LastPitch = SrcPitch;
			LastBytesPerPixel = SrcBpp;
			LastData = SrcData;
			Bytes.assign(SrcData, SrcData + static_cast<size_t>(SrcPitch) * Regions[0].Height);
			if (bHoldsUploads)
			{
				Held.push_back([CleanUp = std::move(CleanUp), SrcData, Regions] { CleanUp(SrcData, Regions); });
				return;
			}
			CleanUp(SrcData, Regions);
		}

		// The rendering side is done with every upload held so far.
		void ReleaseHeld()
		{
			for (const std::function<void()>& Release : Held)
			{
				Release();
			}
			Held.clear();
		}

		int32_t Width;
		int32_t Height;
		int UploadCount = 0;
		int32_t LastMip = -1;
		uint32_t LastRegionCount = 0;
		FOrvixTextureRegion LastRegion;
		uint32_t LastPitch = 0;
		uint32_t LastBytesPerPixel = 0;
		const uint8_t* LastData = nullptr;
		std::vector<uint8_t> Bytes;
		bool bHoldsUploads = false;
		std::vector<std::function<void()>> Held;
	};

	class FFakeTalentMaterialInstance final : public IOrvixTalentMaterialInstance
	{
	public:
		void SetTextureParameterValue(const std::string& Name, IOrvixTalentTexture* Texture) override { Textures[Name] = Texture; }
		void SetScalarParameterValue(const std::string& Name, float Value) override { Scalars[Name] = Value; }

		std::map<std::string, IOrvixTalentTexture*> Textures;
		std::map<std::string, float> Scalars;
	};

	// The card actor with everything it makes kept for inspection; the last made is the current one.
	class FFakeTalentCardActor final : public IOrvixTalentCardActor, public IOrvixActor
	{
	public:
		IOrvixActor& GetActor() override { return *this; }
		FTransform GetActorTransform() const override { return Transform; }
		void SetActorTransform(const FTransform& InTransform) override
		{
			Transform = InTransform;
			++SetTransformCount;
		}
		bool IsHidden() const override { return bHidden; }
		void SetActorHiddenInGame(bool bInHidden) override { bHidden = bInHidden; }
		void SetCastShadow(bool bInCastShadow) override { bCastShadow = bInCastShadow; }

		IOrvixTalentMaterialInstance* CreateMaterialInstance() override
		{
			if (!bHasTalentMaterial)
			{
				return nullptr;
			}
			Materials.push_back(std::make_unique<FFakeTalentMaterialInstance>());
			return Materials.back().get();
		}

		IOrvixTalentTexture* CreateTransientTexture(int32_t Width, int32_t Height) override
		{
			Textures.push_back(bCanCreateTextures ? std::make_unique<FFakeTalentTexture>(Width, Height) : nullptr);
			if (Textures.back())
			{
				Textures.back()->bHoldsUploads = bTexturesHoldUploads;
			}
			return Textures.back().get();
		}

		FFakeTalentMaterialInstance* Material() const { return Materials.empty() ? nullptr : Materials.back().get(); }
		FFakeTalentTexture* Picture() const { return Textures.empty() ? nullptr : Textures.back().get(); }

		FTransform Transform;
		int SetTransformCount = 0;
		bool bHidden = false;
		bool bCastShadow = true;
		bool bHasTalentMaterial = true;
		bool bCanCreateTextures = true;
		bool bTexturesHoldUploads = false;
		std::vector<std::unique_ptr<FFakeTalentMaterialInstance>> Materials;
		std::vector<std::unique_ptr<FFakeTalentTexture>> Textures;
	};
}
