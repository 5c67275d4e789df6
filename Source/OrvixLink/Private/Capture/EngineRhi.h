#pragma once

#include "Core/Capture/GpuTextureReadback.h"
#include "Core/Capture/RhiCommandList.h"
#include "Core/Capture/RhiTexture.h"

#include <memory>

class FRHICommandListImmediate;
class FRHIGPUTextureReadback;
class FRHITexture;

// The capture's RHI objects. Rendering thread only. These are the only implementations of the
// core's texture and command-list ports in the module, so a port the core hands back is one of
// them.

// The back buffer of one back-buffer-ready event.
class FEngineRhiTexture final : public Orvix::IOrvixRhiTexture
{
public:
	explicit FEngineRhiTexture(FRHITexture* InTexture) : Texture(InTexture) {}

	FRHITexture* Get() const { return Texture; }
	Orvix::FOrvixTextureDesc GetDesc() const override;

	static FRHITexture* FromPort(Orvix::IOrvixRhiTexture& Port) { return static_cast<FEngineRhiTexture&>(Port).Get(); }

private:
	FRHITexture* Texture;
};

// The immediate command list, rebound on each use.
class FEngineRhiCommandList final : public Orvix::IOrvixRhiCommandList
{
public:
	void Bind(FRHICommandListImmediate& InCommandList) { CommandList = &InCommandList; }
	FRHICommandListImmediate& Get() const { return *CommandList; }

	void Transition(Orvix::IOrvixRhiTexture& Texture, Orvix::ERhiAccess From, Orvix::ERhiAccess To) override;

	static FRHICommandListImmediate& FromPort(Orvix::IOrvixRhiCommandList& Port) { return static_cast<FEngineRhiCommandList&>(Port).Get(); }

private:
	FRHICommandListImmediate* CommandList = nullptr;
};

// One FRHIGPUTextureReadback, owned.
class FEngineTextureReadback final : public Orvix::IOrvixGpuTextureReadback
{
public:
	explicit FEngineTextureReadback(std::unique_ptr<FRHIGPUTextureReadback> InReadback);
	~FEngineTextureReadback() override;

	void EnqueueCopy(Orvix::IOrvixRhiCommandList& CommandList, Orvix::IOrvixRhiTexture& Source, Orvix::FIntPoint SourcePosition,
		Orvix::FIntPoint Size) override;
	Orvix::EReadbackStaging GetStagingLayout() const override;
	bool IsReady() override;
	const void* Lock(int32_t& OutRowPitchInPixels, int32_t& OutRows) override;
	void Unlock() override;

private:
	std::unique_ptr<FRHIGPUTextureReadback> Readback;
};
