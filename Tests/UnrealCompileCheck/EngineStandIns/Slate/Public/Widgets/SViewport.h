#pragma once

// Mirrors Slate/Public/Widgets/SViewport.h, 5.1-5.8: the viewport widget.
#include "CoreMinimal.h"
#include "Widgets/SWindow.h"
#include "Widgets/SWidget.h"

class SViewport : public SWidget
{
};
