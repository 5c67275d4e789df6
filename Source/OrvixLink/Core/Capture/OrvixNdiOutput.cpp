#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Capture/CoreTicker.h"
#include "Core/Capture/Render/CaptureRenderer.h"
#include "Core/Capture/TimecodeSource.h"
#include "Core/Capture/WindowSizing.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <cmath>
#include <optional>
#include <utility>

namespace Orvix
{
	namespace
	{
		constexpr int32_t MinMeasuredSize = 16;

		int32_t RoundToInt(double Value)
		{
			return static_cast<int32_t>(std::floor(Value + 0.5));
		}
	}

	FOrvixNdiOutput::FOrvixNdiOutput(const FOrvixCaptureEngine& InEngine) : Engine(InEngine)
	{
	}

	FOrvixNdiOutput::FOrvixNdiOutput(const FOrvixCaptureEngine& InEngine, const FOrvixNdiSendEntries& InEntries)
		: Engine(InEngine), Sender(InEntries)
	{
	}

	FOrvixNdiOutput::~FOrvixNdiOutput()
	{
		Stop();
	}

	void FOrvixNdiOutput::AttachEngine(const FOrvixCaptureEngine& InEngine)
	{
		Stop();
		Engine = InEngine;
	}

	std::string FOrvixNdiOutput::GetError() const
	{
		std::lock_guard<std::mutex> Guard(ErrorLock);
		return Error;
	}

	void FOrvixNdiOutput::SetError(std::string Text)
	{
		std::lock_guard<std::mutex> Guard(ErrorLock);
		Error = std::move(Text);
	}

	void FOrvixNdiOutput::Start(const std::string& InName, int32_t InFrameRate, const std::shared_ptr<IOrvixCaptureWindow>& InWindow,
		const std::shared_ptr<IOrvixViewportWidget>& InViewport, FIntPoint InSize)
	{
		Stop();

		// In this order: the runtime is not loaded without a window and a UI application.
		std::string LoadError;
		if (InWindow == nullptr || !Engine.IsPresent() || !Engine.Renderer->HasApplication() || !Sender.LoadRuntime_GameThread(LoadError))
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

		Window = InWindow;
		Viewport = InViewport;
		const bool bResizeWanted = InSize.X >= MinMeasuredSize && InSize.Y >= MinMeasuredSize;
		// NDI video is 4:2:2, so an odd size would lose a column or row on the way: asked-for sizes
		// are rounded down to even, as every sent crop is.
		RequestedSize = bResizeWanted ? FIntPoint(InSize.X & ~1, InSize.Y & ~1) : FIntPoint(0, 0);
		ResizeAttempts = 0;
		Ring.Reset_GameThread(*Engine.Renderer);
		SetError(std::string());

		Capture = Engine.Renderer->StartBackBufferCapture(InWindow->GetKey(), FOrvixReadbackRing::SlotCount,
			[this](const FOrvixBackBufferDesc& BackBuffer, IOrvixBackBufferCapture& Through) {
				Ring.OnBackBufferReady_RenderThread(BackBuffer, Through);
			});
		TickerHandle = Engine.Ticker->AddTicker("OrvixNdiOutput", 0.0f, [this](float DeltaTime) { return Tick_GameThread(DeltaTime); });

		OrvixLog(LogOrvixNdi, ELogVerbosity::Log, Printf("NDI source \"%s\" started", Sender.GetSourceName().c_str()));
	}

	void FOrvixNdiOutput::Stop()
	{
		if (TickerHandle != 0)
		{
			Engine.Ticker->RemoveTicker(TickerHandle);
			TickerHandle = 0;
		}
		Window.reset();
		Viewport.reset();
		if (Capture != nullptr)
		{
			Capture->StopCalls_GameThread();
			// Once: after it no handler call runs, so no new send starts and the slots may go.
			Engine.Renderer->FlushRenderingCommands();
			Capture.reset();
		}
		Sender.Close_GameThread();
	}

	bool FOrvixNdiOutput::Tick_GameThread(float /*DeltaTime*/)
	{
		std::optional<int64_t> Timecode;
		if (Engine.Timecode != nullptr)
		{
			if (const std::optional<FOrvixTimecode> Current = Engine.Timecode->GetTimecode())
			{
				Timecode = TimecodeTo100Ns(*Current);
			}
		}
		Ring.SetFrameTimecode_GameThread(Timecode.value_or(Ndi::SendTimecodeSynthesize));

		const std::shared_ptr<IOrvixCaptureWindow> PinnedWindow = Window.lock();
		const std::shared_ptr<IOrvixViewportWidget> PinnedViewport = Viewport.lock();
		// A vanished widget or window leaves no crop behind: the whole back buffer goes out.
		if (PinnedWindow == nullptr || PinnedViewport == nullptr || !PinnedWindow->IsValid() || !PinnedViewport->IsValid())
		{
			Ring.SetViewport_GameThread(FIntPoint(0, 0), FIntPoint(0, 0));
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
		Ring.SetViewport_GameThread(FIntPoint(RoundToInt(Geometry.AbsolutePosition.X - WindowPosition.X),
										RoundToInt(Geometry.AbsolutePosition.Y - WindowPosition.Y)),
			FIntPoint(Width, Height));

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
}
