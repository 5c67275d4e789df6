#pragma once

#include "Core/Settings/SettingsSource.h"

// The core's settings, read from the settings page's class default object on every read, so an
// edit on the page reaches the next frame. Game thread.
class FOrvixLinkSettingsSource final : public Orvix::IOrvixSettingsSource
{
public:
	Orvix::FOrvixLinkSettings Read() const override;
};
