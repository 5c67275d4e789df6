#pragma once

// Mirrors CoreUObject/Public/UObject/Package.h, 5.1-5.8: packages (GetTransientPackage is declared
// with the object globals).
#include "CoreGlobals.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/NameTypes.h"
