// The capture half of FOrvixNdiOutput: its run's lifecycle, the window tick and the
// back-buffer handler with the readback ring.
#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Capture/BackBufferProvider.h"
#include "Core/Capture/CaptureCrop.h"
#include "Core/Capture/GpuTextureReadback.h"
#include "Core/Capture/PixelConversion.h"
#include "Core/Capture/RenderingServices.h"
#include "Core/Capture/RhiCommandList.h"
#include "Core/Capture/RhiTexture.h"
#include "Core/Capture/TimecodeSource.h"
#include "Core/Capture/WindowSizing.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace Orvix
{
	namespace
	{
		constexpr int32_t MinMeasuredSize = 16;
		const char* const ReadbackName = "OrvixNdiReadback";

		std::atomic<bool>& UnsupportedFormatWarned()
		{
			static std::atomic<bool> bWarned{false};
			return bWarned;
		}

		int32_t RoundToInt(double Value)
		{
			return static_cast<int32_t>(std::floor(Value + 0.5));
		}
	}

	void FOrvixNdiOutput::Start(const std::string& InName, int32_t InFrameRate, const std::shared_ptr<IOrvixCaptureWindow>& InWindow,
		const std::shared_ptr<IOrvixViewportWidget>& InViewport, FIntPoint InSize)
	{
		Stop();

		// In this order: the runtime is not loaded without a window and a UI application.
		std::string LoadError;
		if (InWindow == nullptr || !Engine.IsPresent() || !Engine.Slate->HasApplication() || !Sender.LoadRuntime_GameThread(LoadError))
		{
			if (!LoadError.empty())
			{
				SetError(LoadError);
			}
			OrvixLog(LogOrvixNdi, ELogVerbosity::Warning, Printf("NDI not started: %s", GetError().c_str()));
			return;
		}
		std::string OpenError;
		if (!Sender.Open_GameThread(InName, InFrameRate, *Engine.Pool, OpenError))
		{
			SetError(OpenError);
			return;
		}

		for (FReadbackSlot& Slot : Slots)
		{
			Slot.Readback = Engine.Rendering->CreateTextureReadback(ReadbackName);
			Slot.bPending = false;
			// No copy is ever 0 x 0, so each slot gets a fresh readback at its first copy.
			Slot.Size = FIntPoint(0, 0);
		}

		WindowKey.store(InWindow->GetKey());
		Window = InWindow;
		Viewport = InViewport;
		const bool bResizeWanted = InSize.X >= MinMeasuredSize && InSize.Y >= MinMeasuredSize;
		// NDI video is 4:2:2, so an odd size would lose a column or row on the way: asked-for sizes
		// are rounded down to even, as every sent crop is.
		RequestedSize = bResizeWanted ? FIntPoint(InSize.X & ~1, InSize.Y & ~1) : FIntPoint(0, 0);
		ResizeAttempts = 0;
		ViewportX.store(0);
		ViewportY.store(0);
		ViewportWidth.store(0);
		ViewportHeight.store(0);
		FrameTimecode.store(Ndi::SendTimecodeSynthesize);
		SetError(std::string());

		BackBufferHandle = Engine.Slate->AddBackBufferReadyHandler(
			[this](FOrvixWindowKey EventWindow, IOrvixBackBufferProvider& BackBuffer) { OnBackBufferReady(EventWindow, BackBuffer); });
		TickerHandle = Engine.Ticker->AddTicker("OrvixNdiOutput", 0.0f, [this](float DeltaTime) { return TickGameThread(DeltaTime); });

		OrvixLog(LogOrvixNdi, ELogVerbosity::Log, Printf("NDI source \"%s\" started", Sender.GetSourceName().c_str()));
	}

	void FOrvixNdiOutput::Stop()
	{
		if (BackBufferHandle != 0 && Engine.Slate->HasRenderer())
		{
			Engine.Slate->RemoveBackBufferReadyHandler(BackBufferHandle);
		}
		BackBufferHandle = 0;
		if (TickerHandle != 0)
		{
			Engine.Ticker->RemoveTicker(TickerHandle);
			TickerHandle = 0;
		}
		Window.reset();
		Viewport.reset();
		WindowKey.store(nullptr);

		if (Sender.IsOpen() || Slots[0].Readback != nullptr)
		{
			// After the flush no handler call runs, so no new send starts.
			if (Engine.Rendering != nullptr)
			{
				Engine.Rendering->FlushRenderingCommands();
			}
		}
		for (FReadbackSlot& Slot : Slots)
		{
			Slot.Readback.reset();
			Slot.bPending = false;
		}
		Sender.Close_GameThread();
	}

	void FOrvixNdiOutput::ResetUnsupportedFormatWarning()
	{
		UnsupportedFormatWarned().store(false);
	}

	bool FOrvixNdiOutput::TickGameThread(float /*DeltaTime*/)
	{
		std::optional<int64_t> Timecode;
		if (Engine.Timecode != nullptr)
		{
			if (const std::optional<FOrvixTimecode> Current = Engine.Timecode->GetTimecode())
			{
				Timecode = TimecodeTo100Ns(*Current);
			}
		}
		FrameTimecode.store(Timecode.value_or(Ndi::SendTimecodeSynthesize));

		const std::shared_ptr<IOrvixCaptureWindow> PinnedWindow = Window.lock();
		const std::shared_ptr<IOrvixViewportWidget> PinnedViewport = Viewport.lock();
		// A vanished widget or window leaves no crop behind: the whole back buffer goes out.
		if (PinnedWindow == nullptr || PinnedViewport == nullptr || !PinnedWindow->IsValid() || !PinnedViewport->IsValid())
		{
			ViewportWidth.store(0);
			ViewportHeight.store(0);
			return true;
		}

		const FOrvixWidgetGeometry Geometry = PinnedViewport->GetTickSpaceGeometry();
		const FVector2D WindowPosition = PinnedWindow->GetPositionInScreen();
		const int32_t Width = RoundToInt(Geometry.AbsoluteSize.X);
		const int32_t Height = RoundToInt(Geometry.AbsoluteSize.Y);
		if (Width < MinMeasuredSize || Height < MinMeasuredSize)
		{
			return true;
		}
		ViewportX.store(RoundToInt(Geometry.AbsolutePosition.X - WindowPosition.X));
		ViewportY.store(RoundToInt(Geometry.AbsolutePosition.Y - WindowPosition.Y));
		ViewportWidth.store(Width);
		ViewportHeight.store(Height);

		FWindowSizing Sizing;
		Sizing.Measured = FIntPoint(Width, Height);
		Sizing.MeasuredWidth = Geometry.AbsoluteSize.X;
		Sizing.Requested = RequestedSize;
		Sizing.Attempts = ResizeAttempts;
		if (ShouldSizeWindow(Sizing) && !PinnedWindow->IsWindowMaximized() && PinnedWindow->GetWindowMode() == EWindowMode::Windowed)
		{
			if (const std::optional<FVector2D> ClientSize = ComputeResizedClientSize(Sizing, PinnedWindow->GetClientSizeInScreen()))
			{
				++ResizeAttempts;
				PinnedWindow->Resize(*ClientSize);
			}
			else
			{
				ResizeAttempts = MaxWindowResizeAttempts;
			}
		}
		return true;
	}

	void FOrvixNdiOutput::OnBackBufferReady(FOrvixWindowKey InWindow, IOrvixBackBufferProvider& InBackBuffer)
	{
		if (InWindow != WindowKey.load() || !Sender.IsOpen())
		{
			return;
		}
		IOrvixRhiTexture* BackBuffer = InBackBuffer.GetBackBufferTexture();
		if (BackBuffer == nullptr)
		{
			return;
		}
		const FOrvixTextureDesc Desc = BackBuffer->GetDesc();
		if (Desc.NumSamples > 1)
		{
			return;
		}

		// Before the format check, so copies made before a format change still go out.
		CollectFinishedCopies();

		if (!IsNdiSendableFormat(Desc.Format))
		{
			if (!UnsupportedFormatWarned().exchange(true))
			{
				OrvixLog(LogOrvixNdi, ELogVerbosity::Warning,
					Printf("NDI: back buffer format %s is not supported (turn off HDR output)",
						Engine.Rendering->GetPixelFormatString(Desc.Format).c_str()));
			}
			return;
		}

		FReadbackSlot* Slot = nullptr;
		for (FReadbackSlot& Candidate : Slots)
		{
			if (!Candidate.bPending)
			{
				Slot = &Candidate;
				break;
			}
		}
		if (Slot == nullptr)
		{
			return;
		}

		// The four values are atomic one by one, not as a group: the crop keeps any mix of two
		// measurements inside the back buffer.
		const std::optional<FCaptureRect> Crop = ComputeCaptureCrop(
			Desc.Extent, FIntPoint(ViewportX.load(), ViewportY.load()), FIntPoint(ViewportWidth.load(), ViewportHeight.load()));
		if (!Crop)
		{
			return;
		}
		// A readback keeps the staging it made first, sized to that copy or to that back buffer.
		if (Slot->Size != Crop->Size || Slot->Format != Desc.Format || Slot->SourceExtent != Desc.Extent)
		{
			Slot->Readback = Engine.Rendering->CreateTextureReadback(ReadbackName);
			Slot->Size = Crop->Size;
			Slot->Format = Desc.Format;
			Slot->SourceExtent = Desc.Extent;
		}
		Slot->Position = Crop->Position;

		IOrvixRhiCommandList& CommandList = Engine.Rendering->GetImmediateCommandList();
		// Handed back in the state it came in: the engine goes on from that state.
		const ERhiAccess Arrived = InBackBuffer.GetBackBufferAccess();
		CommandList.Transition(*BackBuffer, Arrived, ERhiAccess::CopySrc);
		Slot->Readback->EnqueueCopy(CommandList, *BackBuffer, Crop->Position, Crop->Size);
		CommandList.Transition(*BackBuffer, ERhiAccess::CopySrc, Arrived);
		Slot->bPending = true;
		SlotTimecodes[static_cast<size_t>(Slot - Slots.data())] = FrameTimecode.load();
	}

	void FOrvixNdiOutput::CollectFinishedCopies()
	{
		for (size_t SlotIndex = 0; SlotIndex < Slots.size(); ++SlotIndex)
		{
			FReadbackSlot& Slot = Slots[SlotIndex];
			if (!Slot.bPending || !Slot.Readback->IsReady())
			{
				continue;
			}
			Slot.bPending = false;
			if (Sender.IsSending_RenderThread())
			{
				continue; // one send in flight at most: this copy is dropped unread
			}
			int32_t RowPitchInPixels = 0;
			int32_t StagingRows = 0;
			const void* Data = Slot.Readback->Lock(RowPitchInPixels, StagingRows);
			if (Data == nullptr)
			{
				continue;
			}
			const FIntPoint Corner = Slot.Readback->GetStagingLayout() == EReadbackStaging::SourceSized ? Slot.Position : FIntPoint(0, 0);
			if (RowPitchInPixels < Corner.X + Slot.Size.X || StagingRows < Corner.Y + Slot.Size.Y)
			{
				Slot.Readback->Unlock();
				continue;
			}
			const size_t Width = static_cast<size_t>(Slot.Size.X);
			const size_t Rows = static_cast<size_t>(Slot.Size.Y);
			const size_t PitchBytes = static_cast<size_t>(RowPitchInPixels) * 4;
			const uint8_t* Source =
				static_cast<const uint8_t*>(Data) + static_cast<size_t>(Corner.Y) * PitchBytes + static_cast<size_t>(Corner.X) * 4;
			FOrvixPixelArray Pixels(Width * 4 * Rows);
			EPixelFormat SentFormat = Slot.Format;
			if (Slot.Format == PF_A2B10G10R10)
			{
				// The 8-bit rewrite rides on the copy out of the readback: one pass over the pixels.
				CopyRowsA2B10G10R10ToBgrx(Source, PitchBytes, Pixels.data(), Width, Rows);
				SentFormat = PF_B8G8R8A8;
			}
			else
			{
				CopyRowsPacked(Source, PitchBytes, Pixels.data(), Width * 4, Rows);
			}
			Slot.Readback->Unlock();

			Sender.Launch_RenderThread(std::move(Pixels), Slot.Size, SentFormat, SlotTimecodes[SlotIndex]);
		}
	}
}
