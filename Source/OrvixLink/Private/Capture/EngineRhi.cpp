/*
 * Engine-side implementations of the core's RHI ports: a back-buffer texture that reports its
 * extent, sample count and format, the immediate command list that records resource transitions,
 * and an owned GPU readback that copies a rectangle to staging memory, then polls and maps it.
 * Each method unwraps its port arguments with FromPort and forwards the call to the engine object.
 */
#include "Capture/EngineRhi.h"

#include "OrvixEngineVersion.h"

#include "CoreMinimal.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "RHIGPUReadback.h"
#include "RHIResources.h"

namespace
{
	// Maps each core access state to the engine state of the same name; a value outside the switch
	// falls back to Unknown.
	ERHIAccess ToEngine(Orvix::ERhiAccess Access)
	{
		switch (Access)
		{
		case Orvix::ERhiAccess::Unknown:
			return ERHIAccess::Unknown;
		case Orvix::ERhiAccess::CopySrc:
			return ERHIAccess::CopySrc;
		case Orvix::ERhiAccess::RTV:
			return ERHIAccess::RTV;
		case Orvix::ERhiAccess::SRVGraphics:
			return ERHIAccess::SRVGraphics;
		case Orvix::ERhiAccess::SRVMask:
			return ERHIAccess::SRVMask;
		case Orvix::ERhiAccess::Present:
			return ERHIAccess::Present;
		}
		return ERHIAccess::Unknown;
	}
}

Orvix::FOrvixTextureDesc FEngineRhiTexture::GetDesc() const
{
	const FRHITextureDesc& Desc = Texture->GetDesc();
	Orvix::FOrvixTextureDesc Result;
	Result.Extent = Orvix::FIntPoint(Desc.Extent.X, Desc.Extent.Y);
	Result.NumSamples = Desc.NumSamples;
	// The core numbers pixel formats as the engine does; unknown values pass through.
	Result.Format = static_cast<Orvix::EPixelFormat>(static_cast<uint8>(Desc.Format));
	return Result;
}

void FEngineRhiCommandList::Transition(Orvix::IOrvixRhiTexture& Texture, Orvix::ERhiAccess From, Orvix::ERhiAccess To)
{
	CommandList->Transition(FRHITransitionInfo(FEngineRhiTexture::FromPort(Texture), ToEngine(From), ToEngine(To)));
}

FEngineTextureReadback::FEngineTextureReadback(std::unique_ptr<FRHIGPUTextureReadback> InReadback) : Readback(std::move(InReadback))
{
}

FEngineTextureReadback::~FEngineTextureReadback() = default;

void FEngineTextureReadback::EnqueueCopy(
	Orvix::IOrvixRhiCommandList& CommandList, Orvix::IOrvixRhiTexture& Source, Orvix::FIntPoint SourcePosition, Orvix::FIntPoint Size)
{
	// Both ports are cast down with FromPort, which assumes they are this module's adapters.
	FRHICommandListImmediate& RHICmdList = FEngineRhiCommandList::FromPort(CommandList);
	FRHITexture* Texture = FEngineRhiTexture::FromPort(Source);
#if ORVIX_READBACK_COPY_AT_POSITION
	Readback->EnqueueCopy(RHICmdList, Texture, FIntVector(SourcePosition.X, SourcePosition.Y, 0), 0, FIntVector(Size.X, Size.Y, 1));
#else
	// The rectangle's corners: top-left inclusive, bottom-right exclusive.
	Readback->EnqueueCopy(
		RHICmdList, Texture, FResolveRect(SourcePosition.X, SourcePosition.Y, SourcePosition.X + Size.X, SourcePosition.Y + Size.Y));
#endif
}

Orvix::EReadbackStaging FEngineTextureReadback::GetStagingLayout() const
{
	// Chosen at build time: SourceSized or CopySized tells the core which size the mapped staging
	// data is laid out at.
	return ORVIX_READBACK_STAGING_AT_SOURCE ? Orvix::EReadbackStaging::SourceSized : Orvix::EReadbackStaging::CopySized;
}

bool FEngineTextureReadback::IsReady()
{
	return Readback->IsReady();
}

const void* FEngineTextureReadback::Lock(int32_t& OutRowPitchInPixels, int32_t& OutRows)
{
	int32 RowPitchInPixels = 0;
	int32 Rows = 0;
	// The engine reports the row pitch in pixels, not bytes, along with the row count; both start
	// at zero and are passed out unchanged.
	const void* Data = Readback->Lock(RowPitchInPixels, &Rows);
	OutRowPitchInPixels = RowPitchInPixels;
	OutRows = Rows;
	return Data;
}

void FEngineTextureReadback::Unlock()
{
	Readback->Unlock();
}
