#pragma once

#include "Layout/Geometry.h"

class SWidget
{
public:
	virtual ~SWidget();
	// Last frame's geometry; zero before the first tick.
	const FGeometry& GetTickSpaceGeometry() const;
};
