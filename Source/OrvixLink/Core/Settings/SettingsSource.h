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

	// Every reader fetches the values here each time it needs them, so an edit reaches the next read.
	class FOrvixSettings
	{
	public:
		// The installed source's values; the defaults when none is installed.
		static FOrvixLinkSettings Get();

		// The source must outlive its installation; nullptr uninstalls it.
		static void Install(const IOrvixSettingsSource* Source);
	};
}
