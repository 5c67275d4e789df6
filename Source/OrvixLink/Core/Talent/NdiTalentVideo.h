#pragma once

#include "Core/Ndi/OrvixNdiInput.h"
#include "Core/Talent/TalentVideo.h"

#include <memory>

namespace Orvix
{
	// The card's video in the system: an FOrvixNdiInput connected to the source that ends with the name.
	class FNdiTalentVideo final : public IOrvixTalentVideo
	{
	public:
		// Starts the receiver's thread at once.
		explicit FNdiTalentVideo(const std::string& SourceName) : Input(SourceName) {}

		bool Fetch(FOrvixFrameBytes& OutBytes, int32_t& OutWidth, int32_t& OutHeight) override
		{
			return Input.Fetch(OutBytes, OutWidth, OutHeight);
		}
		double SecondsSinceFrame() const override { return Input.SecondsSinceFrame(); }
		std::string GetStatus() const override { return Input.GetStatus(); }

		static std::unique_ptr<IOrvixTalentVideo> Make(const std::string& SourceName)
		{
			return std::make_unique<FNdiTalentVideo>(SourceName);
		}

	private:
		FOrvixNdiInput Input;
	};
}
