#include "Capture/EngineRenderingServices.h"

#include "OrvixEngineVersion.h"
#include "OrvixStrings.h"

#include "CoreMinimal.h"
#include "RHICommandList.h"
#include "RHIGPUReadback.h"
#include "RenderingThread.h"
#if ORVIX_PIXEL_FORMAT_STRING_IN_CORE
#include "PixelFormat.h"
#else
#include "RenderUtils.h"
#endif

std::unique_ptr<Orvix::IOrvixGpuTextureReadback> FEngineRenderingServices::CreateTextureReadback(std::string_view Name)
{
	const FString ReadbackName = OrvixStrings::ToEngine(Name);
	return std::make_unique<FEngineTextureReadback>(std::make_unique<FRHIGPUTextureReadback>(FName(*ReadbackName)));
}

Orvix::IOrvixRhiCommandList& FEngineRenderingServices::GetImmediateCommandList()
{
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
