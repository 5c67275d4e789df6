#pragma once

#include "Core/Settings/SettingsSource.h"

namespace Orvix::Testing
{
	// Settings a test edits in place; installed for its lifetime, read afresh by every reader.
	class FTestSettings final : public IOrvixSettingsSource
	{
	public:
		FTestSettings() { FOrvixSettings::Install(this); }
		~FTestSettings() override { FOrvixSettings::Install(nullptr); }

		FOrvixLinkSettings Read() const override { return Values; }

		FOrvixLinkSettings Values;
	};
}
