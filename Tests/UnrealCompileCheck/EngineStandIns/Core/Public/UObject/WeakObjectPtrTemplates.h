#pragma once

// Mirrors Core/Public/UObject/WeakObjectPtrTemplates.h, 5.1-5.8: TWeakObjectPtr (declared with the
// object pointers here).
#include "UObject/Object.h"
