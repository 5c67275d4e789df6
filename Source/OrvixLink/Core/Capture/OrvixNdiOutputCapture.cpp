// The capture half of FOrvixNdiOutput: its run's lifecycle, the window tick and the
// back-buffer handler with the readback ring.
#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Capture/BackBufferProvider.h"
#include "Core/Capture/GpuTextureReadback.h"
#include "Core/Capture/PixelConversion.h"
#include "Core/Capture/RenderingServices.h"
#include "Core/Capture/RhiCommandList.h"
#include "Core/Capture/RhiTexture.h"
#include "Core/Capture/ThreadPool.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace Orvix
{
	namespace
	{
		constexpr int32_t MinMeasuredSize = 16;
		constexpr int32_t MaxResizeAttempts = 6;
		constexpr double NarrowViewportShare = 0.8;
		const char* const ReadbackName = "OrvixNdiReadback";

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
		if (InWindow == nullptr || !Engine.IsPresent() || !Engine.Slate->HasApplication() || !LoadRuntime())
		{
			OrvixLog(LogOrvixNdi, ELogVerbosity::Warning, Printf("NDI not started: %s", GetError().c_str()));
			return;
		}
		if (!CreateSender(InName, InFrameRate))
		{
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
		RequestedSize = bResizeWanted ? InSize : FIntPoint(0, 0);
		ResizeAttempts = 0;
		ViewportX.store(0);
		ViewportY.store(0);
		ViewportWidth.store(0);
		ViewportHeight.store(0);
		FramesSent.store(0);
		SetError(std::string());

		BackBufferHandle = Engine.Slate->AddBackBufferReadyHandler(
			[this](FOrvixWindowKey EventWindow, IOrvixBackBufferProvider& BackBuffer) { OnBackBufferReady(EventWindow, BackBuffer); });
		TickerHandle = Engine.Ticker->AddTicker("OrvixNdiOutput", 0.0f, [this](float DeltaTime) { return TickGameThread(DeltaTime); });

		OrvixLog(LogOrvixNdi, ELogVerbosity::Log, Printf("NDI source \"%s\" started", SourceName.c_str()));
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

		if (Sender != nullptr || Slots[0].Readback != nullptr)
		{
			// After the flush no handler call runs, so no new send starts; the send in flight
			// uses Sender, which must stay open until it returns. The NDI send is synchronous and
			// returns on its own, so this wait has no limit of its own.
			if (Engine.Rendering != nullptr)
			{
				Engine.Rendering->FlushRenderingCommands();
			}
			while (bSending.load())
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
		}
		for (FReadbackSlot& Slot : Slots)
		{
			Slot.Readback.reset();
			Slot.bPending = false;
		}
		DestroySender();
	}

	bool FOrvixNdiOutput::TickGameThread(float /*DeltaTime*/)
	{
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

		const bool bSizeDiffers = Width != RequestedSize.X || Height != RequestedSize.Y;
		if (RequestedSize.X > 0 && bSizeDiffers && ResizeAttempts < MaxResizeAttempts && !PinnedWindow->IsWindowMaximized()
			&& PinnedWindow->GetWindowMode() == EWindowMode::Windowed)
		{
			const FVector2D ClientSize = PinnedWindow->GetClientSizeInScreen();
			if (ClientSize.X * NarrowViewportShare > Geometry.AbsoluteSize.X)
			{
				// The viewport shares its window with other panels: sizing the window would not
				// reach the picture size, so this run never tries.
				ResizeAttempts = MaxResizeAttempts;
			}
			else
			{
				++ResizeAttempts;
				PinnedWindow->Resize(FVector2D(ClientSize.X + static_cast<float>(RequestedSize.X - Width),
					ClientSize.Y + static_cast<float>(RequestedSize.Y - Height)));
			}
		}
		return true;
	}

	void FOrvixNdiOutput::OnBackBufferReady(FOrvixWindowKey InWindow, IOrvixBackBufferProvider& InBackBuffer)
	{
		if (InWindow != WindowKey.load() || Sender == nullptr)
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
			static std::atomic<bool> bFormatWarned{false};
			if (!bFormatWarned.exchange(true))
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

		// The four values are atomic one by one, not as a group: the clamps keep any mix of two
		// measurements inside the back buffer.
		const int32_t BackBufferWidth = Desc.Extent.X;
		const int32_t BackBufferHeight = Desc.Extent.Y;
		int32_t X = ViewportX.load();
		int32_t Y = ViewportY.load();
		int32_t W = ViewportWidth.load();
		int32_t H = ViewportHeight.load();
		if (W < MinMeasuredSize || H < MinMeasuredSize)
		{
			X = 0;
			Y = 0;
			W = BackBufferWidth;
			H = BackBufferHeight;
		}
		const int32_t CropX = std::clamp(X, 0, (std::max)(BackBufferWidth - MinMeasuredSize, 0));
		const int32_t CropY = std::clamp(Y, 0, (std::max)(BackBufferHeight - MinMeasuredSize, 0));
		const int32_t CropW = (std::min)(W, BackBufferWidth - CropX);
		const int32_t CropH = (std::min)(H, BackBufferHeight - CropY);
		if (CropW < MinMeasuredSize || CropH < MinMeasuredSize)
		{
			return;
		}

		const FIntPoint CropSize(CropW, CropH);
		if (Slot->Size != CropSize || Slot->Format != Desc.Format)
		{
			Slot->Readback = Engine.Rendering->CreateTextureReadback(ReadbackName);
			Slot->Size = CropSize;
			Slot->Format = Desc.Format;
		}

		IOrvixRhiCommandList& CommandList = Engine.Rendering->GetImmediateCommandList();
		// Handed back in the state it came in: the engine goes on from that state.
		const ERhiAccess Arrived = InBackBuffer.GetBackBufferAccess();
		CommandList.Transition(*BackBuffer, Arrived, ERhiAccess::CopySrc);
		Slot->Readback->EnqueueCopy(CommandList, *BackBuffer, FIntPoint(CropX, CropY), CropSize);
		CommandList.Transition(*BackBuffer, ERhiAccess::CopySrc, Arrived);
		Slot->bPending = true;
	}

	void FOrvixNdiOutput::CollectFinishedCopies()
	{
		for (FReadbackSlot& Slot : Slots)
		{
			if (!Slot.bPending || !Slot.Readback->IsReady())
			{
				continue;
			}
			Slot.bPending = false;
			if (bSending.load())
			{
				continue; // one send in flight at most: this copy is dropped unread
			}
			int32_t RowPitchInPixels = 0;
			const void* Data = Slot.Readback->Lock(RowPitchInPixels);
			if (Data == nullptr)
			{
				continue;
			}
			if (RowPitchInPixels < Slot.Size.X)
			{
				Slot.Readback->Unlock();
				continue;
			}
			const size_t RowBytes = static_cast<size_t>(Slot.Size.X) * 4;
			const size_t Rows = static_cast<size_t>(Slot.Size.Y);
			FOrvixPixelArray Pixels(RowBytes * Rows);
			CopyRowsPacked(static_cast<const uint8_t*>(Data), static_cast<size_t>(RowPitchInPixels) * 4, Pixels.data(), RowBytes, Rows);
			Slot.Readback->Unlock();

			bSending.store(true);
			LaunchSend(std::move(Pixels), Slot.Size, Slot.Format);
		}
	}

	void FOrvixNdiOutput::LaunchSend(FOrvixPixelArray&& Pixels, FIntPoint Size, EPixelFormat Format)
	{
		Engine.Pool->Async([this, Frame = std::move(Pixels), Size, Format]() mutable {
			SendFrame(std::move(Frame), Size.X, Size.Y, Format);
			bSending.store(false);
		});
	}
}
