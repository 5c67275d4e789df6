#pragma once

#include "Core/Platform/OrvixApi.h"
#include "Core/Capture/CaptureEngine.h"
#include "Core/Capture/CoreTicker.h"
#include "Core/Capture/Render/BackBufferCapture.h"
#include "Core/Capture/Render/ReadbackRing.h"
#include "Core/Capture/Send/NdiPictureSender.h"
#include "Core/Capture/Window/PlayWindow.h"
#include "Core/Capture/Window/PlayWindowSizer.h"
#include "Core/Math/IntPoint.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Orvix
{
	// The NDI picture sender: sends the Play window's viewport as one NDI source. This is its
	// game-thread face (start, stop, the window tick), over the rendering-thread readback ring
	// and the send worker.
	class ORVIXLINK_API FOrvixNdiOutput
	{
	public:
		// Without an engine nothing starts ("no UI application").
		FOrvixNdiOutput() = default;
		explicit FOrvixNdiOutput(const FOrvixCaptureEngine& InEngine);
		// With the NDI entries given instead of loaded: no runtime search ever runs.
		FOrvixNdiOutput(const FOrvixCaptureEngine& InEngine, const FOrvixNdiSendEntries& InEntries);
		~FOrvixNdiOutput();
		FOrvixNdiOutput(const FOrvixNdiOutput&) = delete;
		FOrvixNdiOutput& operator=(const FOrvixNdiOutput&) = delete;

		// Game thread. Stops any earlier run, then sends InWindow's viewport (the whole back buffer
		// without one) as InName at InFrameRate; a component of InSize below 16 leaves the window's
		// size alone. Failures go to the log and GetError.
		void Start(const std::string& InName, int32_t InFrameRate, const std::shared_ptr<IOrvixPlayWindow>& InWindow, FIntPoint InSize);

		// Game thread. Ends a run completely (returns after a send in flight); idle when stopped.
		void Stop();

		// The unsupported-format warning is written once per process; a test that needs it again
		// clears the mark here.
		static void ResetUnsupportedFormatWarning() { FOrvixReadbackRing::ResetUnsupportedFormatWarning(); }

		// Game thread, while stopped: for an owner built before the engine's services exist (the
		// module object). Stops a run first.
		void AttachEngine(const FOrvixCaptureEngine& InEngine);

		bool IsRunning() const { return Sender.IsOpen(); }
		// Any thread.
		std::string GetError() const;
		// Any thread: frames handed to NDI in the current or last run.
		int64_t GetFramesSent() const { return Sender.GetFramesSent(); }
		// Game thread: the frame rate the source announces, from the last start, within its limits.
		int32_t GetFrameRate() const { return Sender.GetFrameRate(); }
		// Any thread: receivers taking the picture, as the runtime last said (read about once a
		// second by the sending thread); -1 while unknown.
		int32_t GetReceiverCount() const { return Sender.GetReceiverCount(); }
		// Any thread: whether a receiver has the picture on program or on preview.
		bool IsOnProgram() const { return Sender.IsOnProgram(); }
		bool IsOnPreview() const { return Sender.IsOnPreview(); }

		// Longest Stop waits for the runtime to close the source before leaving it open.
		static constexpr double CloseBoundSeconds = FOrvixNdiPictureSender::CloseBoundSeconds;

	private:
		bool Tick_GameThread(float DeltaTime);
		void SetError(std::string Text);

		FOrvixCaptureEngine Engine;
		FOrvixNdiPictureSender Sender;
		FOrvixReadbackRing Ring{Sender};
		// The run's back buffers; only the game thread starts and ends it.
		std::unique_ptr<IOrvixBackBufferCapture> Capture;
		FOrvixPlayWindowSizer WindowSizer;
		FOrvixTickerHandle TickerHandle = 0;
		mutable std::mutex ErrorLock;
		std::string Error;
	};
}
