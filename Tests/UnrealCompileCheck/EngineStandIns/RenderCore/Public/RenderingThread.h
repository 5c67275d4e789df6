#pragma once

// Mirrors RenderCore/Public/RenderingThread.h, 5.1-5.8: FlushRenderingCommands.
#include "CoreGlobals.h"
#include "CoreTypes.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "Stats/Stats.h"
#include "CoreMinimal.h"
#include "Templates/Function.h"

// Game thread: returns when the rendering thread has run everything queued before the call.
void FlushRenderingCommands();
