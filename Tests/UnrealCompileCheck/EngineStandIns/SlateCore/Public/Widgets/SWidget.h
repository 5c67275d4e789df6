#pragma once

// Mirrors SlateCore/Public/Widgets/SWidget.h, 5.1-5.8: tick-space geometry.
#include "CoreMinimal.h"
#include "Stats/Stats.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 3
#include "Types/SlateVector2.h"
#endif
#include "Layout/Geometry.h"

class SWidget
{
public:
	virtual ~SWidget();
	// Last frame's geometry; zero before the first tick.
	const FGeometry& GetTickSpaceGeometry() const;
};
