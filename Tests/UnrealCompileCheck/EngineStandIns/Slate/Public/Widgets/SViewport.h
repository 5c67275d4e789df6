#pragma once

#include "Widgets/SWidget.h"

class SViewport : public SWidget
{
};
