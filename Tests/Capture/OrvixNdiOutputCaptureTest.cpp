/*
 * Drives FOrvixNdiOutput end to end on the headless engine, with the fake NDI send recording what
 * goes out. Start registers a back-buffer handler and a ticker and opens the sender. Ticks measure
 * the window and its viewport, may resize the window, and pick a crop. Back-buffer handler calls
 * copy that crop into readback slots, collect ready copies and hand each to a single send in
 * flight. Stop flushes the rendering thread, frees the readbacks and destroys the source, and
 * keeps the run's figures. Tests that set bHoldSends run queued sends by hand through ManualPool,
 * so each step of the copy, collect and send path can be counted.
 */
#include "CaptureFixture.h"

#include "Core/Platform/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Orvix::Test
{
	namespace
	{
		// Geometry is in absolute screen coordinates, so callers add their offsets to the window's
		// screen position to place the viewport relative to the window.
		FOrvixWidgetGeometry GeometryAt(double X, double Y, double Width, double Height)
		{
			FOrvixWidgetGeometry Geometry;
			Geometry.AbsolutePosition = FVector2D(X, Y);
			Geometry.AbsoluteSize = FVector2D(Width, Height);
			return Geometry;
		}

		// The Play window under a window manager that ignores every resize asked of it.
		class FUnresizableWindow final : public IOrvixPlayWindow
		{
		public:
			// Every query forwards to the wrapped window and only Resize is swallowed, so the
			// client size never reaches what the output asks for and every attempt is spent.
			explicit FUnresizableWindow(std::shared_ptr<IOrvixPlayWindow> InWindow) : Window(std::move(InWindow)) {}
			FOrvixWindowKey GetKey() const override { return Window->GetKey(); }
			FVector2D GetPositionInScreen() const override { return Window->GetPositionInScreen(); }
			FVector2D GetClientSizeInScreen() const override { return Window->GetClientSizeInScreen(); }
			bool IsWindowMaximized() const override { return Window->IsWindowMaximized(); }
			EWindowMode GetWindowMode() const override { return Window->GetWindowMode(); }
			void Resize(FVector2D /*NewClientSize*/) override { ++ResizeCalls; }
			std::optional<FOrvixWidgetGeometry> GetViewportGeometry() const override { return Window->GetViewportGeometry(); }

			// Counts each resize the output asks for, whether or not it would have been honoured.
			int32_t ResizeCalls = 0;

		private:
			std::shared_ptr<IOrvixPlayWindow> Window;
		};

		// Counts whole lines equal to Wanted, so a line that only contains the text does not
		// count.
		int32_t CountLines(const std::vector<std::string>& Lines, const std::string& Wanted)
		{
			return static_cast<int32_t>(std::count(Lines.begin(), Lines.end(), Wanted));
		}
	}

	// Exactly one handler and one ticker are registered, and the only log line is the start
	// message naming the source.
	TEST_F(FCaptureTest, StartRegistersAndLogsTheSource)
	{
		FCapturingLogSink Log;
		StartOutput();
		EXPECT_TRUE(Output->IsRunning());
		EXPECT_EQ(Engine.Rendering.GetHandlerCount(), 1u);
		EXPECT_EQ(CoreTicker.GetCount(), 1u);
		EXPECT_EQ(Engine.Rendering.GetLiveReadbacks(), 0) << "a slot's readback is made at its first copy";
		EXPECT_EQ(Log.GetLines(), std::vector<std::string>{"LogOrvixNdi: NDI source \"Capture Test\" started"});
	}

	// The window starts at 1600 x 900 against a 1920 x 1080 request; a single resize is enough
	// because the host window takes the size, and later frames go out at the requested size.
	TEST_F(FCaptureTest, ResizesOnceToTheRequestedSizeAndSendsThatSize)
	{
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
		StartOutput(FIntPoint(1920, 1080));
		RunFrames(10);
		const std::vector<FSentFrame> Frames = StopAndTakeFrames();

		EXPECT_EQ(PlayWindow.Window->GetResizeCalls(), 1);
		EXPECT_EQ(PlayWindow.Window->GetShape().ClientSize, FIntPoint(1920, 1080));
		ASSERT_FALSE(Frames.empty());
		EXPECT_EQ(Frames.back().Header.xres, 1920);
		EXPECT_EQ(Frames.back().Header.yres, 1080);
		EXPECT_TRUE(FrameShowsRegion(Frames.back(), 0, 0));
	}

	// Twenty frames give the output many chances, but it stops asking after six resizes in one
	// run.
	TEST_F(FCaptureTest, AWindowThatNeverTakesTheSizeIsAskedSixTimes)
	{
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
		const auto Window = std::make_shared<FUnresizableWindow>(PlayWindow.Window);
		Output->Start("Capture Test", 50, Window, FIntPoint(1920, 1080));
		RunFrames(20);
		EXPECT_EQ(Window->ResizeCalls, 6);
	}

	// The six attempts belong to the whole run, not to one mismatch: the first resize at start
	// uses one, each of the five drags below uses one more, and a seventh mismatch is left alone.
	TEST_F(FCaptureTest, ALaterMismatchUsesTheRemainingAttempts)
	{
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
		StartOutput(FIntPoint(1920, 1080));
		RunFrames(4);
		ASSERT_EQ(PlayWindow.Window->GetResizeCalls(), 1);
		// Someone drags the window smaller again: each time is sized back, while attempts are left.
		for (int32_t Attempt = 2; Attempt <= 6; ++Attempt)
		{
			SCOPED_TRACE(Attempt);
			PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
			RunFrames(4);
			EXPECT_EQ(PlayWindow.Window->GetResizeCalls(), Attempt);
			EXPECT_EQ(PlayWindow.Window->GetShape().ClientSize, FIntPoint(1920, 1080));
		}
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
		RunFrames(4);
		EXPECT_EQ(PlayWindow.Window->GetResizeCalls(), 6) << "the run's six attempts are spent";
		EXPECT_EQ(PlayWindow.Window->GetShape().ClientSize, FIntPoint(1600, 900));
	}

	// Sizing is given up for the run when the viewport is far narrower than the window, and
	// clearing the margin later does not bring it back.
	TEST_F(FCaptureTest, NarrowViewportEndsAllSizingForTheRun)
	{
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
		PlayWindow.Window->EditShape().ViewportMargin = FIntPoint(600, 0); // 1000 < 80 % of 1600
		StartOutput(FIntPoint(1920, 1080));
		RunFrames(4);
		EXPECT_EQ(PlayWindow.Window->GetResizeCalls(), 0);

		// The viewport now fills the window, but this run has given up sizing.
		PlayWindow.Window->EditShape().ViewportMargin = FIntPoint(0, 0);
		RunFrames(4);
		EXPECT_EQ(PlayWindow.Window->GetResizeCalls(), 0);
	}

	// Each case uses its own Play window, passed to RunFrames so the frames are rendered for that
	// window; a maximised window and both full-screen modes get no resize.
	TEST_F(FCaptureTest, MaximisedAndFullScreenWindowsAreNeverResized)
	{
		const struct
		{
			const char* Name;
			bool bMaximized;
			EWindowMode Mode;
		} Cases[] = {
			{"Maximised", true, EWindowMode::Windowed},
			{"FullScreen", false, EWindowMode::Fullscreen},
			{"WindowedFullScreen", false, EWindowMode::WindowedFullscreen},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Host::FHostPlayWindow Window;
			Window.Window->EditShape().bMaximized = Case.bMaximized;
			Window.Window->EditShape().Mode = Case.Mode;
			Output->Start("Sized", 50, Window.Window, FIntPoint(1920, 1080));
			RunFrames(4, &Window);
			Output->Stop();
			EXPECT_EQ(Window.Window->GetResizeCalls(), 0);
		}
	}

	// A requested width or height under 16, including 0, counts as no request: the window keeps
	// its size and frames go out at the 1280 x 720 viewport.
	TEST_F(FCaptureTest, RequestedSizeBelowSixteenNeverResizesAndSendsTheViewportSize)
	{
		for (const FIntPoint Requested : {FIntPoint(0, 1080), FIntPoint(15, 1080), FIntPoint(1920, 15)})
		{
			SCOPED_TRACE(Requested.X);
			StartOutput(Requested);
			RunFrames(6);
			const std::vector<FSentFrame> Frames = StopAndTakeFrames();
			EXPECT_EQ(PlayWindow.Window->GetResizeCalls(), 0);
			ASSERT_FALSE(Frames.empty());
			EXPECT_EQ(Frames.back().Header.xres, 1280);
			EXPECT_EQ(Frames.back().Header.yres, 720);
		}
	}

	// The corner rounds the same way: 20.2 gives 20 and 30.5 gives 31, which is why the frame
	// shows the region from (20, 31); the width 1280.4 gives 1280.
	TEST_F(FCaptureTest, FractionalViewportRoundsHalvesUp)
	{
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
		const FVector2D WindowAt = PlayWindow.Window->GetPositionInScreen();
		// 721.5 rounds to 722, which is even; rounding down would give 721, sent as 720.
		const auto Viewport =
			std::make_shared<FViewportOverride>(PlayWindow.Window, GeometryAt(WindowAt.X + 20.2, WindowAt.Y + 30.5, 1280.4, 721.5));
		StartOutput(FIntPoint(0, 0), Viewport);
		RunFrames(6);
		const std::vector<FSentFrame> Frames = StopAndTakeFrames();
		ASSERT_FALSE(Frames.empty());
		EXPECT_EQ(Frames.back().Header.xres, 1280);
		EXPECT_EQ(Frames.back().Header.yres, 722);
		EXPECT_TRUE(FrameShowsRegion(Frames.back(), 20, 31));
	}

	// Traced: x of -5 is moved to 0 and the width of 300 stays, while y of 719 is pulled up to
	// 704, that is 720 minus 16, so 16 rows fit inside the back buffer.
	TEST_F(FCaptureTest, CropIsClampedInsideTheBackBuffer)
	{
		// The clamping rules are CaptureCropTest's table; here, that the capture sends the clamped
		// crop: a viewport left of and below the 1280 x 720 back buffer keeps its width and 16 rows.
		const FVector2D WindowAt = PlayWindow.Window->GetPositionInScreen();
		const auto Viewport =
			std::make_shared<FViewportOverride>(PlayWindow.Window, GeometryAt(WindowAt.X - 5, WindowAt.Y + 719, 300, 200));
		StartOutput(FIntPoint(0, 0), Viewport);
		RunFrames(5);
		const std::vector<FSentFrame> Frames = StopAndTakeFrames();
		ASSERT_FALSE(Frames.empty());
		EXPECT_EQ(Frames.back().Header.xres, 300);
		EXPECT_EQ(Frames.back().Header.yres, 16);
		EXPECT_TRUE(FrameShowsRegion(Frames.back(), 0, 704));
	}

	// With no viewport geometry, the window's viewport offset of (40, 30) is ignored and the first
	// frame covers the whole 1280 x 720 back buffer from its corner.
	TEST_F(FCaptureTest, WholeBackBufferWhenTheViewportWasNeverMeasured)
	{
		PlayWindow.Window->EditShape().ViewportOffset = FIntPoint(40, 30);
		StartOutput(FIntPoint(0, 0), std::make_shared<FViewportOverride>(PlayWindow.Window, std::nullopt));
		RunFrames(5);
		const std::vector<FSentFrame> Frames = StopAndTakeFrames();
		ASSERT_FALSE(Frames.empty());
		EXPECT_EQ(Frames.front().Header.xres, 1280);
		EXPECT_EQ(Frames.front().Header.yres, 720);
		EXPECT_TRUE(FrameShowsRegion(Frames.front(), 0, 0));
	}

	// The second frame is the viewport: 1280 - 40 = 1240 wide and 720 - 30 = 690 high, taken from
	// (40, 30).
	TEST_F(FCaptureTest, FirstCopyCoversTheWholeBackBufferThenTheViewport)
	{
		bHoldSends = true;
		PlayWindow.Window->EditShape().ViewportOffset = FIntPoint(40, 30);
		StartOutput();
		RunFrames(3); // the first copy, made before any layout, goes out in frame 3
		ASSERT_EQ(ManualPool.RunAll(), 1u);
		RunFrames(1); // the second, made after the first measurement
		ASSERT_EQ(ManualPool.RunAll(), 1u);
		const std::vector<FSentFrame> Frames = StopAndTakeFrames();
		ASSERT_EQ(Frames.size(), 2u);
		EXPECT_EQ(Frames[0].Header.xres, 1280);
		EXPECT_EQ(Frames[0].Header.yres, 720);
		EXPECT_TRUE(FrameShowsRegion(Frames[0], 0, 0));
		EXPECT_EQ(Frames[1].Header.xres, 1240);
		EXPECT_EQ(Frames[1].Header.yres, 690);
		EXPECT_TRUE(FrameShowsRegion(Frames[1], 40, 30));
	}

	// The pixel at (300, 600) sits at byte (600 x 1280 + 300) x 4 of a 1280-wide frame with four
	// bytes per pixel; BGR order swaps bytes 0 and 2 of the drawn colour, and the 10-bit case is
	// expected to arrive with alpha 255.
	TEST_F(FCaptureTest, EachSupportedFormatArrivesAsEightBit)
	{
		const struct
		{
			const char* Name;
			EPixelFormat Format;
			NDIlib_FourCC_video_type_e FourCC;
			bool bRgbOrder;
			bool bOpaque;
		} Cases[] = {
			{"Bgra", PF_B8G8R8A8, Ndi::FourCCBgrx, false, false},
			{"Rgba", PF_R8G8B8A8, Ndi::FourCCRgbx, true, false},
			{"TenBitAsBgrx", PF_A2B10G10R10, Ndi::FourCCBgrx, false, true},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			PlayWindow.Window->EditShape().Format = Case.Format;
			StartOutput();
			RunFrames(5);
			const std::vector<FSentFrame> Frames = StopAndTakeFrames();
			ASSERT_FALSE(Frames.empty());
			const FSentFrame& Frame = Frames.back();
			EXPECT_EQ(Frame.Header.FourCC, Case.FourCC);
			const std::array<uint8_t, 4> Rgba = FCoordinateDrawer::Rgba(300, 600);
			const uint8_t* Pixel = Frame.Bytes.data() + (600u * 1280u + 300u) * 4u;
			EXPECT_EQ(Pixel[0], Case.bRgbOrder ? Rgba[0] : Rgba[2]);
			EXPECT_EQ(Pixel[1], Rgba[1]);
			EXPECT_EQ(Pixel[2], Case.bRgbOrder ? Rgba[2] : Rgba[0]);
			EXPECT_EQ(Pixel[3], Case.bOpaque ? 255 : Rgba[3]);
		}
	}

	// The warning is once per process; the fixture clears the mark, so the test holds when repeated.
	TEST_F(FCaptureTest, HdrBackBufferWarnsOncePerProcessAndFramesResume)
	{
		// While the back buffer is in the HDR format no copy is enqueued at all; the warning
		// appears once, and switching back and then to HDR again does not repeat it.
		FCapturingLogSink Log;
		const std::string Warning = "LogOrvixNdi: Warning: NDI: back buffer format PF_FloatRGBA is not supported (turn off HDR output)";
		PlayWindow.Window->EditShape().Format = PF_FloatRGBA;
		StartOutput();
		RunFrames(6);
		EXPECT_EQ(Engine.Rendering.GetCopiesEnqueued(), 0);
		EXPECT_EQ(CountLines(Log.GetLines(), Warning), 1);

		PlayWindow.Window->EditShape().Format = PF_B8G8R8A8;
		RunFrames(5);
		PlayWindow.Window->EditShape().Format = PF_FloatRGBA;
		RunFrames(5);
		Output->Stop();
		EXPECT_GT(Output->GetFramesSent(), 0);
		EXPECT_EQ(CountLines(Log.GetLines(), Warning), 1);
	}

	// Two copies are in flight when the format changes; the next frame still collects the ready
	// one and queues its send, so the format check only stops new copies.
	TEST_F(FCaptureTest, CopiesMadeBeforeAFormatChangeAreStillSent)
	{
		bHoldSends = true;
		StartOutput();
		RunFrames(2); // two copies pending
		PlayWindow.Window->EditShape().Format = PF_FloatRGBA;
		RunFrames(1); // collects the first copy before refusing the new format
		EXPECT_EQ(ManualPool.RunAll(), 1u);
		EXPECT_EQ(Output->GetFramesSent(), 1);
	}

	// Frames for another window enqueue no copy, nor do multisampled back buffers, so nothing is
	// sent.
	TEST_F(FCaptureTest, OtherWindowsAndMultisampledBuffersAreIgnored)
	{
		StartOutput();
		Host::FHostPlayWindow Editor;
		RunFrames(5, &Editor);
		EXPECT_EQ(Engine.Rendering.GetCopiesEnqueued(), 0);

		PlayWindow.Window->EditShape().NumSamples = 4;
		RunFrames(5);
		EXPECT_EQ(Engine.Rendering.GetCopiesEnqueued(), 0);
		EXPECT_TRUE(StopAndTakeFrames().empty());
	}

	// The copy made in frame 1 stays uncollected through five multisampled frames; one
	// single-sampled frame then collects it and queues its send.
	TEST_F(FCaptureTest, MultisampledBufferCollectsNothing)
	{
		bHoldSends = true;
		StartOutput();
		RunFrames(1);
		PlayWindow.Window->EditShape().NumSamples = 4;
		RunFrames(5); // the first copy is ready, but nothing is collected while multisampled
		EXPECT_EQ(ManualPool.GetQueued(), 0u);
		PlayWindow.Window->EditShape().NumSamples = 1;
		RunFrames(1);
		EXPECT_EQ(ManualPool.GetQueued(), 1u);
	}

	// One copy is made per frame, four in four frames, but only the first became a send.
	TEST_F(FCaptureTest, CopyFinishedDuringASendIsDroppedAndNotCounted)
	{
		bHoldSends = true;
		StartOutput();
		// Copies ready two frames after they are made: frame 3 hands the first to a send, which
		// stays in flight; frame 4 finds the second ready while it runs.
		RunFrames(4);
		EXPECT_EQ(ManualPool.GetQueued(), 1u);
		EXPECT_EQ(ManualPool.RunAll(), 1u);
		EXPECT_EQ(Output->GetFramesSent(), 1);
		EXPECT_EQ(Engine.Rendering.GetCopiesEnqueued(), 4);

		// Frame 5 collects the third copy; four copies made, two sends, and the second copy counts
		// in neither figure.
		RunFrames(1); // the third copy goes out; the dropped one is never sent
		EXPECT_EQ(ManualPool.RunAll(), 1u);
		EXPECT_EQ(Output->GetFramesSent(), 2);
		EXPECT_EQ(FFakeNdiSend::SendCount(), 2);
	}

	// The fixture's output is released first so only SlowOutput listens on its own engine and
	// ticker.
	TEST_F(FCaptureTest, AllSlotsPendingSkipsTheBackBuffer)
	{
		Output.reset();
		Host::FHostTicker SlowTicker;
		// Copies take ten frames to become ready, so none is collected within the six frames
		// below.
		Host::FHostCaptureEngine SlowEngine(SlowTicker, /*ReadbackLatencyFrames*/ 10);
		FOrvixNdiOutput SlowOutput(SlowEngine.GetPorts(), FFakeNdiSend::Entries());
		SlowOutput.Start("Slow", 50, PlayWindow.Window, FIntPoint(0, 0));
		for (int32_t Frame = 0; Frame < 6; ++Frame)
		{
			SlowTicker.Tick(0.016f);
			SlowEngine.RenderPhase(PlayWindow, Host::FHostFrameInfo());
		}
		SlowEngine.RenderingThread.Flush();
		// After three copies every slot is pending, so the other three frames skip the back buffer
		// instead of overwriting a slot.
		EXPECT_EQ(SlowEngine.Rendering.GetCopiesEnqueued(), 3);
		SlowOutput.Stop();
		// Rebuilds the fixture's output on the fixture's ports, which the reset above had
		// released.
		Output = std::make_unique<FOrvixNdiOutput>(ManualPorts(), FFakeNdiSend::Entries());
	}

	TEST_F(FCaptureTest, EachEngineVersionsStagingAndHandOverCarryThePicture)
	{
		// Before 5.3 the engine's staging is the back buffer's size with the copy at the crop's
		// corner; from 5.3 it is the copy's size. Before 5.5 the back buffer arrives as a graphics
		// shader resource, from 5.5 in every shader-resource state; the headless renderer asserts it
		// comes back as it arrived. Then the back buffer grows, which a staging made for the old one
		// could not hold.
		const struct
		{
			const char* Name;
			EReadbackStaging Layout;
			Host::EHostAccess Arrival;
		} Cases[] = {
			{"Before5_3", EReadbackStaging::SourceSized, Host::EHostAccess::SRVGraphics},
			{"From5_3", EReadbackStaging::CopySized, Host::EHostAccess::SRVGraphics},
			{"From5_5", EReadbackStaging::CopySized, Host::EHostAccess::SRVMask},
		};
		// TakeFrames without stopping keeps the run going through the growth, so the same slots
		// must cope with the larger back buffer: 1280 - 40 = 1240 first, 1600 - 40 = 1560 after.
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Engine.Rendering.SetReadbackStaging(Case.Layout);
			Engine.Rendering.SetBackBufferArrival(Case.Arrival);
			PlayWindow.Window->EditShape().ClientSize = FIntPoint(1280, 720);
			PlayWindow.Window->EditShape().ViewportOffset = FIntPoint(40, 30);
			StartOutput();
			RunFrames(6);
			std::vector<FSentFrame> Frames = FFakeNdiSend::TakeFrames();
			ASSERT_FALSE(Frames.empty());
			EXPECT_EQ(Frames.back().Header.xres, 1240);
			EXPECT_TRUE(FrameShowsRegion(Frames.back(), 40, 30));

			PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
			RunFrames(6);
			Frames = StopAndTakeFrames();
			ASSERT_FALSE(Frames.empty());
			EXPECT_EQ(Frames.back().Header.xres, 1560);
			EXPECT_TRUE(FrameShowsRegion(Frames.back(), 40, 30));
		}
	}

	// Readbacks are created per slot at its first copy and kept while the copy's format and size
	// stay the same.
	TEST_F(FCaptureTest, ReadbacksAreRemadeOnlyWhenTheCopyChanges)
	{
		StartOutput();
		RunFrames(6);
		// One at each slot's first copy. With copies ready two frames later and every send done at
		// once, two slots take turns.
		EXPECT_EQ(Engine.Rendering.GetReadbacksCreated(), 2);
		RunFrames(10);
		EXPECT_EQ(Engine.Rendering.GetReadbacksCreated(), 2);

		PlayWindow.Window->EditShape().Format = PF_R8G8B8A8;
		RunFrames(6);
		// A format change remakes the readback of both slots once, and a size change does the same
		// again, giving six in all.
		EXPECT_EQ(Engine.Rendering.GetReadbacksCreated(), 2 + 2);
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1000, 600);
		RunFrames(6);
		EXPECT_EQ(Engine.Rendering.GetReadbacksCreated(), 2 + 2 + 2);
	}

	// Flushing the rendering thread before counting lets every queued handler call finish, so zero
	// sends means every failed lock dropped its copy; once locks succeed, frames go out again.
	TEST_F(FCaptureTest, FailedLocksDropCopies)
	{
		Engine.Rendering.SetFailLocks(true);
		StartOutput();
		RunFrames(6);
		Engine.RenderingThread.Flush();
		EXPECT_EQ(FFakeNdiSend::SendCount(), 0);
		Engine.Rendering.SetFailLocks(false);
		RunFrames(4);
		Output->Stop();
		EXPECT_GT(Output->GetFramesSent(), 0);
	}

	// Sends run on the engine's pool here, so the held send blocks a real worker thread rather
	// than the test thread.
	TEST_F(FCaptureTest, StopWaitsForTheSendInFlight)
	{
		UseEnginePool();
		StartOutput();
		FFakeNdiSend::SetGateOpen(false);
		RunFrames(3);
		ASSERT_TRUE(FFakeNdiSend::WaitForSendInProgress());

		// The send is let go only once Stop says it waits for it: a Stop that did not wait would
		// close the sender while the send is still held.
		FLogHook OpenGateWhenStopWaits(LogOrvixNdi, "waiting for the frame being sent", [] { FFakeNdiSend::SetGateOpen(true); });
		Output->Stop();
		// Opening the gate again after Stop releases the send even if the log hook never ran.
		FFakeNdiSend::SetGateOpen(true);

		EXPECT_FALSE(FFakeNdiSend::DestroyedDuringSend());
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1);
		EXPECT_EQ(Output->GetFramesSent(), 1);
	}

	// The run must have readbacks alive before Stop, or the check of what the handler sees would
	// prove nothing.
	TEST_F(FCaptureTest, StopFlushesTheRenderingThreadBeforeFreeingWhatItUses)
	{
		StartOutput();
		RunFrames(3);
		const int64_t ReadbacksBefore = Engine.Rendering.GetLiveReadbacks();
		ASSERT_GT(ReadbacksBefore, 0);

		// Stands for a back-buffer handler call still running when Stop begins.
		std::mutex Lock;
		std::condition_variable Changed;
		bool bRelease = false;
		int64_t ReadbacksSeen = -1;
		int32_t DestroysSeen = -1;
		// Blocks the rendering thread until released, then records what was still alive when it
		// ran: Stop must not free readbacks or destroy the source before its flush lets this call
		// finish.
		Engine.RenderingThread.Enqueue([&] {
			std::unique_lock<std::mutex> Guard(Lock);
			Changed.wait_for(Guard, std::chrono::seconds(20), [&] { return bRelease; });
			ReadbacksSeen = Engine.Rendering.GetLiveReadbacks();
			DestroysSeen = FFakeNdiSend::DestroyCount();
		});

		const int64_t FlushesBefore = Engine.Rendering.GetFlushCount();
		std::atomic<bool> bStopped{false};
		std::thread Stopper([&] {
			Output->Stop();
			bStopped.store(true);
		});
		// Either Stop reaches its flush (and waits there) or it returns without one.
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		// Spins until Stop has entered its flush, or has returned, or twenty seconds pass, so the
		// release below comes while Stop is waiting on the blocked call.
		while (Engine.Rendering.GetFlushCount() == FlushesBefore && !bStopped.load() && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::yield();
		}
		{
			std::lock_guard<std::mutex> Guard(Lock);
			bRelease = true;
		}
		Changed.notify_all();
		Stopper.join();
		Engine.RenderingThread.Flush();

		// The blocked call saw every readback and no destroy, and after Stop all readbacks are
		// gone through a single flush.
		EXPECT_EQ(ReadbacksSeen, ReadbacksBefore);
		EXPECT_EQ(DestroysSeen, 0);
		EXPECT_EQ(Engine.Rendering.GetLiveReadbacks(), 0);
		EXPECT_EQ(Engine.Rendering.GetFlushCount(), FlushesBefore + 1) << "Stop flushes rendering once";
	}

	// A readback row pitch of at least the 1000-pixel width, padded or wider, is read row by row;
	// a pitch one pixel short is dropped even though copies are still enqueued.
	TEST_F(FCaptureTest, ReadbackRowPitchBelowTheWidthIsDropped)
	{
		const struct
		{
			const char* Name;
			int32_t AlignmentPixels;
			int32_t ExtraPixels;
			bool bSent;
		} Cases[] = {
			{"PaddedToSixtyFour", 64, 0, true},
			{"PitchEqualToTheWidth", 1, 0, true},
			{"PitchWiderThanPadding", 64, 3, true},
			{"PitchOnePixelShort", 1, -1, false},
		};
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1000, 600);
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Engine.Rendering.SetReadbackRowPitch(Case.AlignmentPixels, Case.ExtraPixels);
			StartOutput();
			RunFrames(6);
			const std::vector<FSentFrame> Frames = StopAndTakeFrames();
			EXPECT_GT(Engine.Rendering.GetCopiesEnqueued(), 0);
			ASSERT_EQ(!Frames.empty(), Case.bSent);
			if (Case.bSent)
			{
				EXPECT_EQ(Frames.back().Header.xres, 1000);
				EXPECT_TRUE(FrameShowsRegion(Frames.back(), 0, 0));
			}
		}
	}

	// Stop removes the handler and ticker, frees readbacks and destroys the source once, yet the
	// frame count stays readable.
	TEST_F(FCaptureTest, StopTearsDownAndKeepsTheRunsFigures)
	{
		StartOutput();
		RunFrames(6);
		Output->Stop();
		const int64_t Sent = Output->GetFramesSent();
		EXPECT_GT(Sent, 0);
		EXPECT_FALSE(Output->IsRunning());
		EXPECT_EQ(Engine.Rendering.GetHandlerCount(), 0u);
		EXPECT_EQ(CoreTicker.GetCount(), 0u);
		EXPECT_EQ(Engine.Rendering.GetLiveReadbacks(), 0);
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1);

		// A second Stop on a stopped output neither flushes, destroys nor resets the figures.
		const int64_t Flushes = Engine.Rendering.GetFlushCount();
		Output->Stop();
		EXPECT_EQ(Engine.Rendering.GetFlushCount(), Flushes);
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1);
		EXPECT_EQ(Output->GetFramesSent(), Sent);
	}

	// A second Start without Stop first ends the earlier run: one destroy against two creates,
	// still one handler and one ticker, the old readbacks freed and the count back at zero.
	TEST_F(FCaptureTest, StartTwiceRestartsWithANewCount)
	{
		StartOutput();
		RunFrames(6);
		Engine.RenderingThread.Flush();
		StartOutput();
		EXPECT_EQ(Output->GetFramesSent(), 0);
		EXPECT_TRUE(Output->IsRunning());
		EXPECT_EQ(FFakeNdiSend::CreateCount(), 2);
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1);
		EXPECT_EQ(Engine.Rendering.GetHandlerCount(), 1u);
		EXPECT_EQ(CoreTicker.GetCount(), 1u);
		EXPECT_EQ(Engine.Rendering.GetLiveReadbacks(), 0) << "the earlier run's readbacks are freed";
	}

	// The warning carries the error text held at that moment; with no window nothing has failed
	// yet, so the text is empty.
	TEST_F(FCaptureTest, StartWithoutWindowOrApplicationLogsTheCurrentError)
	{
		FCapturingLogSink Log;
		Output->Start("No Window", 50, nullptr, FIntPoint(0, 0));
		EXPECT_EQ(Log.GetLines(), std::vector<std::string>{"LogOrvixNdi: Warning: NDI not started: "});

		FFakeNdiSend::SetFailCreate(true);
		StartOutput();
		EXPECT_FALSE(Output->IsRunning());
		// A failed create leaves the output stopped with no handler and adds no log line of its
		// own.
		EXPECT_EQ(Log.GetLines().size(), 1u); // a failed create logs nothing
		EXPECT_EQ(Engine.Rendering.GetHandlerCount(), 0u);

		Log.Clear();
		Engine.Rendering.SetApplicationPresent(false);
		StartOutput();
		// Without an application, Start warns with the create failure's text.
		EXPECT_EQ(Log.GetLines(), std::vector<std::string>{"LogOrvixNdi: Warning: NDI not started: NDI could not create the source"});
	}

	// Starting with no window still tears the earlier run down: its handler and readbacks are
	// gone.
	TEST_F(FCaptureTest, StartWithoutWindowStopsTheEarlierRun)
	{
		StartOutput();
		RunFrames(3);
		Output->Start("No Window", 50, nullptr, FIntPoint(0, 0));
		EXPECT_FALSE(Output->IsRunning());
		EXPECT_EQ(Engine.Rendering.GetHandlerCount(), 0u);
		EXPECT_EQ(Engine.Rendering.GetLiveReadbacks(), 0);
	}

	TEST_F(FCaptureTest, WindowGoneStopsMeasuring)
	{
		// The override wraps a fresh host window and counts each geometry read in a shared counter
		// that outlives it.
		auto Window = std::make_shared<FViewportOverride>(std::make_shared<Host::FHostWindow>(), GeometryAt(100, 100, 640, 360));
		const std::weak_ptr<FViewportOverride> WeakWindow = Window;
		const std::shared_ptr<int32_t> Reads = Window->Reads;
		Output->Start("Gone", 50, Window, FIntPoint(1920, 1080));
		CoreTicker.Tick(0.016f);
		const int32_t ReadsWhileThere = *Reads;
		ASSERT_GT(ReadsWhileThere, 0);

		// Dropping the test's only strong reference frees the window, which shows the output held
		// only a weak one; later ticks must find it gone, read nothing and leave the output
		// running.
		Window.reset();
		EXPECT_TRUE(WeakWindow.expired()) << "the output does not keep the window alive";
		CoreTicker.Tick(0.016f); // must not touch the freed window
		CoreTicker.Tick(0.016f);
		EXPECT_EQ(*Reads, ReadsWhileThere) << "no window, nothing measured";
		EXPECT_TRUE(Output->IsRunning());
	}
}
