#pragma once

#include "Core/Settings/SettingsSource.h"

namespace Orvix::Testing
{
	// Settings a test edits in place, read afresh by every reader it is given to.
	class FTestSettings final : public IOrvixSettingsSource
	{
	public:
		FOrvixLinkSettings Read() const override { return Values; }

		FOrvixLinkSettings Values;
	};
}
