/*
 * Adapts the engine's renderer to the core's rendering-services port. Readbacks wrap a named
 * FRHIGPUTextureReadback. The command list is one adapter that is rebound on each request. Format
 * names come from the engine's table.
 */
#include "Capture/EngineRenderingServices.h"

#include "OrvixStrings.h"

#include "CoreMinimal.h"
#include "PixelFormat.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "RHIGPUReadback.h"
#include "RenderingThread.h"

std::unique_ptr<Orvix::IOrvixGpuTextureReadback> FEngineRenderingServices::CreateTextureReadback(std::string_view Name)
{
	const FString ReadbackName = OrvixStrings::ToEngine(Name);
	return std::make_unique<FEngineTextureReadback>(std::make_unique<FRHIGPUTextureReadback>(FName(*ReadbackName)));
}

Orvix::IOrvixRhiCommandList& FEngineRenderingServices::GetImmediateCommandList()
{
	// Rebinding on every call points the adapter at the current immediate list, and each call
	// returns the same object.
	ImmediateCommandList.Bind(FRHICommandListExecutor::GetImmediateCommandList());
	return ImmediateCommandList;
}

void FEngineRenderingServices::FlushRenderingCommands()
{
	::FlushRenderingCommands();
}

std::string FEngineRenderingServices::GetPixelFormatString(Orvix::EPixelFormat Format) const
{
	return OrvixStrings::ToCore(FString(::GetPixelFormatString(static_cast<EPixelFormat>(static_cast<uint8>(Format)))));
}
