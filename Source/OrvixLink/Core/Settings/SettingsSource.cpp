/*
 * Keeps the current settings source in one atomic pointer: Install swaps it in without taking
 * ownership, and Get reads through it, or returns default settings when none is installed.
 */
#include "Core/Settings/SettingsSource.h"

#include <atomic>

namespace Orvix
{
	namespace
	{
		std::atomic<const IOrvixSettingsSource*> InstalledSource{nullptr};
	}

	FOrvixLinkSettings FOrvixSettings::Get()
	{
		const IOrvixSettingsSource* Source = InstalledSource.load(std::memory_order_acquire);
		return Source ? Source->Read() : FOrvixLinkSettings();
	}

	void FOrvixSettings::Install(const IOrvixSettingsSource* Source)
	{
		InstalledSource.store(Source, std::memory_order_release);
	}
}
