#pragma once

#include "Core/Settings/OrvixLinkSettings.h"

namespace Orvix
{
	// Where the current settings live (Unreal: the settings class default object; headless: the
	// project's ini file). Game thread.
	class IOrvixSettingsSource
	{
	public:
		IOrvixSettingsSource() = default;
		virtual ~IOrvixSettingsSource() = default;
		IOrvixSettingsSource(const IOrvixSettingsSource&) = delete;
		IOrvixSettingsSource& operator=(const IOrvixSettingsSource&) = delete;

		virtual FOrvixLinkSettings Read() const = 0;
	};

	// The defaults, for a host without a settings store.
	class FOrvixDefaultSettings final : public IOrvixSettingsSource
	{
	public:
		FOrvixLinkSettings Read() const override { return FOrvixLinkSettings(); }
	};
}
