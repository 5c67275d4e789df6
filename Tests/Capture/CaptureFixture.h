#pragma once

#include "Core/Capture/OrvixNdiOutput.h"
#include "Core/Capture/ThreadPool.h"
#include "Core/Platform/Log.h"
#include "Support/CoordinateDrawer.h"
#include "FakeNdiSend.h"
#include "Host/Engine/HostTicker.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Render/HostPlayWindow.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Orvix::Test
{
	// A pool that holds its tasks until the test runs them on its own thread, so every send is
	// seen and a send stays in flight on demand. Tasks arrive from the rendering thread.
	class FManualThreadPool final : public IOrvixThreadPool
	{
	public:
		void Async(std::function<void()> Task) override
		{
			std::lock_guard<std::mutex> Guard(Lock);
			Tasks.push_back(std::move(Task));
		}
		size_t RunAll()
		{
			size_t Ran = 0;
			for (;;)
			{
				std::function<void()> Task;
				{
					std::lock_guard<std::mutex> Guard(Lock);
					if (Tasks.empty())
					{
						return Ran;
					}
					Task = std::move(Tasks.front());
					Tasks.pop_front();
				}
				Task();
				++Ran;
			}
		}
		size_t GetQueued() const
		{
			std::lock_guard<std::mutex> Guard(Lock);
			return Tasks.size();
		}

	private:
		mutable std::mutex Lock;
		std::deque<std::function<void()>> Tasks;
	};

	// Runs Action on the logging thread when a line of Category containing Text is written, at
	// any verbosity, while it is installed.
	class FLogHook final : public IOrvixLogSink
	{
	public:
		FLogHook(FLogCategory& InCategory, std::string InText, std::function<void()> InAction)
			: Category(InCategory), Text(std::move(InText)), Action(std::move(InAction)), Before(InCategory.GetVerbosity())
		{
			Category.SetVerbosity(ELogVerbosity::VeryVerbose);
			InstallLogSink(this);
		}
		~FLogHook() override
		{
			InstallLogSink(nullptr);
			Category.SetVerbosity(Before);
		}
		void Write(const FLogCategory& LineCategory, ELogVerbosity, std::string_view Line) override
		{
			if (&LineCategory == &Category && Line.find(Text) != std::string_view::npos)
			{
				Action();
			}
		}

	private:
		FLogCategory& Category;
		std::string Text;
		std::function<void()> Action;
		ELogVerbosity Before;
	};

	// The Play window with a viewport the test sets (fractional sizes, edges outside the window,
	// none at all), counting how often it is read.
	class FViewportOverride final : public IOrvixPlayWindow
	{
	public:
		FViewportOverride(std::shared_ptr<IOrvixPlayWindow> InWindow, std::optional<FOrvixWidgetGeometry> InGeometry)
			: Window(std::move(InWindow)), Geometry(InGeometry)
		{
		}
		FOrvixWindowKey GetKey() const override { return Window->GetKey(); }
		FVector2D GetPositionInScreen() const override { return Window->GetPositionInScreen(); }
		FVector2D GetClientSizeInScreen() const override { return Window->GetClientSizeInScreen(); }
		bool IsWindowMaximized() const override { return Window->IsWindowMaximized(); }
		EWindowMode GetWindowMode() const override { return Window->GetWindowMode(); }
		void Resize(FVector2D NewClientSize) override { Window->Resize(NewClientSize); }
		std::optional<FOrvixWidgetGeometry> GetViewportGeometry() const override
		{
			++*Reads;
			return Geometry;
		}

		// Shared, so a test still reads it once the window is gone.
		std::shared_ptr<int32_t> Reads = std::make_shared<int32_t>(0);

	private:
		std::shared_ptr<IOrvixPlayWindow> Window;
		std::optional<FOrvixWidgetGeometry> Geometry;
	};

	// The headless engine pieces, one Play window drawn with its coordinates, and a picture output
	// on the fake NDI send. Frames run as the host runs them: core ticker, then the render phase.
	class FCaptureTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FFakeNdiSend::Reset();
			FOrvixNdiOutput::ResetUnsupportedFormatWarning();
			Engine.Renderer.SetDrawer(std::make_shared<FCoordinateDrawer>());
		}

		void TearDown() override
		{
			// A held send keeps Stop waiting: let it finish first.
			ManualPool.RunAll();
			Output->Stop();
		}

		// Replaces the output by one whose sends run on the engine's real pool.
		void UseEnginePool()
		{
			Output.reset();
			Output = std::make_unique<FOrvixNdiOutput>(Engine.GetPorts(), FFakeNdiSend::Entries());
		}

		FOrvixCaptureEngine ManualPorts()
		{
			FOrvixCaptureEngine Ports = Engine.GetPorts();
			Ports.Pool = &ManualPool;
			return Ports;
		}

		// The fixture's Play window unless another is given.
		void StartOutput(FIntPoint Size = FIntPoint(0, 0), std::shared_ptr<IOrvixPlayWindow> Window = nullptr)
		{
			Output->Start("Capture Test", 50, Window ? Window : PlayWindow.Window, Size);
		}

		// Frame by frame, each drawn and handled before the next starts; the sends each frame
		// hands off run at its end unless bHoldSends keeps them in flight.
		void RunFrames(int32_t Count, Host::FHostPlayWindow* Which = nullptr)
		{
			for (int32_t Index = 0; Index < Count; ++Index)
			{
				++FrameNumber;
				CoreTicker.Tick(1.0f / 60.0f);
				Host::FHostFrameInfo Info;
				Info.FrameNumber = FrameNumber;
				Engine.RenderPhase(Which ? *Which : PlayWindow, Info);
				Engine.RenderingThread.Flush();
				if (!bHoldSends)
				{
					ManualPool.RunAll();
				}
			}
		}

		// Ends the run (waiting for the send in flight) and returns what NDI was given.
		std::vector<FSentFrame> StopAndTakeFrames()
		{
			Output->Stop();
			return FFakeNdiSend::TakeFrames();
		}

		Host::FHostTicker CoreTicker;
		// Copies ready two frames later, so two are in flight at once and the ring's rules show.
		Host::FHostCaptureEngine Engine{CoreTicker, /*ReadbackLatencyFrames*/ 2};
		Host::FHostPlayWindow PlayWindow;
		FManualThreadPool ManualPool;
		std::unique_ptr<FOrvixNdiOutput> Output = std::make_unique<FOrvixNdiOutput>(ManualPorts(), FFakeNdiSend::Entries());
		uint64_t FrameNumber = 0;
		bool bHoldSends = false;
	};

	// True when Frame holds the back-buffer region at (X, Y) of its size, drawn by the coordinate
	// drawer, in the byte order of an 8-bit BGRA back buffer.
	::testing::AssertionResult FrameShowsRegion(const FSentFrame& Frame, int32_t X, int32_t Y);
}
