#pragma once

#include "CoreMinimal.h"

class FSlateRenderer;

class FSlateApplication
{
public:
	static bool IsInitialized();
	static FSlateApplication& Get();
	// Null without a renderer (-nullrhi).
	FSlateRenderer* GetRenderer();
};
