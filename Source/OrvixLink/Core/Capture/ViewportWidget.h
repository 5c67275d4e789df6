#pragma once

#include "Core/Math/Vector2D.h"

namespace Orvix
{
	// A widget's tick-space geometry in screen pixels: the accumulated render transform applied to
	// the point (0, 0) and to the local size as a vector. Zero before the widget's first tick.
	struct FOrvixWidgetGeometry
	{
		FVector2D AbsolutePosition;
		FVector2D AbsoluteSize;
	};

	// The game viewport widget (SViewport). Game thread only.
	class IOrvixViewportWidget
	{
	public:
		IOrvixViewportWidget() = default;
		virtual ~IOrvixViewportWidget() = default;
		IOrvixViewportWidget(const IOrvixViewportWidget&) = delete;
		IOrvixViewportWidget& operator=(const IOrvixViewportWidget&) = delete;

		// Last frame's geometry (SWidget::GetTickSpaceGeometry).
		virtual FOrvixWidgetGeometry GetTickSpaceGeometry() const = 0;

		// False once the engine's widget behind this object is destroyed, for an object that holds
		// it weakly and so outlives it.
		virtual bool IsValid() const { return true; }
	};
}
