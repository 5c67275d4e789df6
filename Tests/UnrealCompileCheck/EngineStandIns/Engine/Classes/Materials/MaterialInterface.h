#pragma once

// Mirrors Engine/Classes/Materials/MaterialInterface.h, 5.1-5.8: the material base.
#include "UObject/Object.h"

class UMaterialInterface : public UObject
{
};
