#pragma once

// Mirrors Engine/Classes/Engine/StreamableRenderAsset.h, 5.1-5.8: the streaming switches every
// texture has.
#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/RefCounting.h"
// Reached through Serialization/BulkData.h and FileRegions.h.
#include "PixelFormat.h"
#include "Misc/App.h"

class UStreamableRenderAsset : public UObject
{
public:
	uint8 NeverStream : 1;
	// Registered with the texture streamer.
	bool IsStreamable() const;
};
