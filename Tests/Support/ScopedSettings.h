#pragma once

#include "Core/Settings/SettingsSource.h"

namespace Orvix
{
	// Settings a test edits in place; installed for the object's lifetime.
	class FScopedSettings final : public IOrvixSettingsSource
	{
	public:
		FScopedSettings() { FOrvixSettings::Install(this); }
		~FScopedSettings() override { FOrvixSettings::Install(nullptr); }

		FOrvixLinkSettings Read() const override { return Values; }

		FOrvixLinkSettings Values;
	};
}
