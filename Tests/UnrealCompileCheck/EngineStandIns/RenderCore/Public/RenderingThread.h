#pragma once

#include "CoreMinimal.h"

// Game thread: returns when the rendering thread has run everything queued before the call.
void FlushRenderingCommands();
