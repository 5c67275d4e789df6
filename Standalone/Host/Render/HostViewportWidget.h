#pragma once

#include "Core/Capture/ViewportWidget.h"

namespace Orvix::Host
{
	// The game viewport widget of a headless window: its geometry is what the last layout left,
	// zero before the first. Game thread only.
	class FHostViewportWidget final : public IOrvixViewportWidget
	{
	public:
		FOrvixWidgetGeometry GetTickSpaceGeometry() const override { return Geometry; }
		void SetGeometry(const FOrvixWidgetGeometry& InGeometry) { Geometry = InGeometry; }

	private:
		FOrvixWidgetGeometry Geometry;
	};
}
