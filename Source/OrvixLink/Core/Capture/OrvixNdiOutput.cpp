/*
 * The game-thread side of the NDI output. Start checks the engine, loads and opens the sender,
 * then registers a back-buffer capture whose handler feeds the readback ring. It also registers a
 * core ticker that, each engine tick, gives the ring the current timecode and the window sizer's
 * measurement. Stop undoes these, and Start, AttachEngine and the destructor all call it first, so
 * runs never overlap.
 */
#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Capture/CoreTicker.h"
#include "Core/Capture/Render/CaptureRenderer.h"
#include "Core/Capture/TimecodeSource.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <optional>
#include <utility>

namespace Orvix
{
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

	void FOrvixNdiOutput::Start(
		const std::string& InName, int32_t InFrameRate, const std::shared_ptr<IOrvixPlayWindow>& InWindow, FIntPoint InSize)
	{
		Stop();

		// In this order: the runtime is not loaded without a window and a UI application.
		std::string LoadError;
		// The checks short-circuit: the runtime loads only when the first three pass, and only it
		// fills LoadError. In the other cases the log shows whatever error is already stored.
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

		// The sizer and the ring are prepared before the capture and the ticker that use them are
		// registered.
		WindowSizer.Start_GameThread(InWindow, InSize);
		Ring.Reset_GameThread(*Engine.Renderer);
		SetError(std::string());

		// Both lambdas capture this, so Stop has to end them before the object goes; the
		// destructor's Stop does that.
		Capture = Engine.Renderer->StartBackBufferCapture(InWindow->GetKey(), FOrvixReadbackRing::SlotCount,
			[this](const FOrvixBackBufferDesc& BackBuffer, IOrvixBackBufferCapture& Through) {
				Ring.OnBackBufferReady_RenderThread(BackBuffer, Through);
			});
		TickerHandle = Engine.Ticker->AddTicker("OrvixNdiOutput", 0.0f, [this](float DeltaTime) { return Tick_GameThread(DeltaTime); });

		OrvixLog(LogOrvixNdi, ELogVerbosity::Log, Printf("NDI source \"%s\" started", Sender.GetSourceName().c_str()));
	}

	void FOrvixNdiOutput::Stop()
	{
		// Handle 0 means no registration, so Stop on an idle output never touches Engine.Ticker.
		if (TickerHandle != 0)
		{
			Engine.Ticker->RemoveTicker(TickerHandle);
			TickerHandle = 0;
		}
		WindowSizer.Stop_GameThread();
		if (Capture != nullptr)
		{
			Capture->StopCalls_GameThread();
			// Once: after it no handler call runs, so no new send starts and the slots may go.
			Engine.Renderer->FlushRenderingCommands();
			Capture.reset();
		}
		// The sender closes last, after the flush, so no rendering-thread send can start once it
		// is closed.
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
		// Without a timecode source, or when it has none this tick, the ring gets the synthesize
		// value and the runtime makes the timecode.
		Ring.SetFrameTimecode_GameThread(Timecode.value_or(Ndi::SendTimecodeSynthesize));

		// A tick with no measurement leaves the ring's last viewport in place.
		if (const std::optional<FCaptureRect> Measured = WindowSizer.Tick_GameThread())
		{
			Ring.SetViewport_GameThread(Measured->Position, Measured->Size);
		}
		// Returning true keeps the ticker registered until Stop removes it.
		return true;
	}
}
