#pragma once

// Mirrors Slate/Public/Framework/Application/SlateApplication.h, 5.1-5.8: the application and its
// renderer.
#include "Rendering/SlateRenderer.h"
#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"
#include "CoreMinimal.h"

class FSlateRenderer;

class FSlateApplication
{
public:
	static bool IsInitialized();
	static FSlateApplication& Get();
	// Null without a renderer (-nullrhi). Declared on the base FSlateApplicationBase (SlateCore).
	FSlateRenderer* GetRenderer() const;
};
