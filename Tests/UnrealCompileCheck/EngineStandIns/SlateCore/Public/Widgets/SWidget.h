#pragma once

// Mirrors SlateCore/Public/Widgets/SWidget.h, 5.1-5.8: tick-space geometry.
#include "Layout/Geometry.h"

class SWidget
{
public:
	virtual ~SWidget();
	// Last frame's geometry; zero before the first tick.
	const FGeometry& GetTickSpaceGeometry() const;
};
