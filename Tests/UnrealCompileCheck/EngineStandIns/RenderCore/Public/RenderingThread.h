#pragma once

// Mirrors RenderCore/Public/RenderingThread.h, 5.1-5.8: FlushRenderingCommands.
#include "CoreMinimal.h"

// Game thread: returns when the rendering thread has run everything queued before the call.
void FlushRenderingCommands();
