// Closing the source when the runtime's destroy does not return (the real runtime's hangs under
// Wine): Stop must not hang the game thread with it.
#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/DynamicLibrary.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/Engine/HostTicker.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Render/HostPlayWindow.h"
#include "Support/NdiStandInApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace Orvix
{
	namespace
	{
		using FHoldSendDestroy = void (*)(bool);
		using FSendDestroysHeld = int (*)();

		template <typename ConditionType>
		bool WaitFor(ConditionType Condition)
		{
			const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
			while (!Condition())
			{
				if (std::chrono::steady_clock::now() >= Deadline)
				{
					return false;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
			}
			return true;
		}
	}

	// Starts a source, holds the runtime's send destroy so that Stop cannot finish closing it, and
	// checks that Stop waits until the close bound passes and then returns with a warning. A
	// second source whose destroy is not held must close with no warning.
	TEST(FOrvixNdiOutputCloseTest, StopLeavesASourceThatDoesNotCloseWithinTheBound)
	{
		const std::string Folder = Testing::UseStandInRuntime(ORVIX_TEST_NDI_STANDIN_DIR);
		std::string Reason;
		void* Library = FDynamicLibrary::Load(FindNdiRuntimeLibrary(), Reason);
		ASSERT_NE(Library, nullptr) << Reason;
		const auto Hold = reinterpret_cast<FHoldSendDestroy>(FDynamicLibrary::GetExport(Library, "OrvixNdiStandInHoldSendDestroy"));
		const auto Held = reinterpret_cast<FSendDestroysHeld>(FDynamicLibrary::GetExport(Library, "OrvixNdiStandInSendDestroysHeld"));
		ASSERT_NE(Hold, nullptr);
		ASSERT_NE(Held, nullptr);

		// The output's close bound is measured on this hand-moved clock, so the bound passes only
		// when Clock.Advance is called, never in real time.
		FManualClock Clock(1000.0);
		Host::FHostTicker Ticker;
		Host::FHostCaptureEngine Engine{Ticker};
		Host::FHostPlayWindow PlayWindow;
		FCapturingLogSink Log;
		{
			FOrvixNdiOutput Output(Engine.GetPorts());
			Output.Start("Closing", 50, PlayWindow.Window, FIntPoint(0, 0));
			ASSERT_TRUE(Output.IsRunning()) << Output.GetError();

			Hold(true);
			// Stop runs on its own thread so that the test thread can move the clock while Stop is
			// blocked. Waiting for Held() == 1 makes sure the destroy has begun before the clock
			// moves.
			std::future<void> Stopped = std::async(std::launch::async, [&Output] { Output.Stop(); });
			ASSERT_TRUE(WaitFor([&] { return Held() == 1; }));
			// Within the bound Stop still waits for the runtime.
			Clock.Advance(FOrvixNdiOutput::CloseBoundSeconds - 0.5);
			// Half a second short of the bound, Stop must still be waiting; the 100 ms is only how
			// long the test looks.
			EXPECT_EQ(Stopped.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
			// One more second puts the clock half a second past the bound, so Stop must give up
			// and return while the destroy is still held.
			Clock.Advance(1.0);
			ASSERT_EQ(Stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "Stop gave up after the bound";
			EXPECT_FALSE(Output.IsRunning());
			// The warning must appear word for word, naming the source; any one matching line is
			// enough.
			bool bLogged = false;
			for (const std::string& Line : Log.GetLines())
			{
				bLogged = bLogged ||
					Line == "LogOrvixNdi: Warning: NDI: the source \"Closing\" did not close within 2 s; it is left to close on its own";
			}
			EXPECT_TRUE(bLogged);
		}
		// The runtime's destroy goes on by itself once it can, after the output is gone.
		Hold(false);
		// Releasing the hold lets the abandoned destroy finish after the output is gone. Waiting
		// for the count to reach zero keeps it from overlapping the second half of the test.
		EXPECT_TRUE(WaitFor([&] { return Held() == 0; }));

		// A destroy that returns in time is waited for, with nothing logged.
		Log.Clear();
		{
			FOrvixNdiOutput Output(Engine.GetPorts());
			Output.Start("Closing", 50, PlayWindow.Window, FIntPoint(0, 0));
			ASSERT_TRUE(Output.IsRunning());
			Output.Stop();
		}
		// The destroy was not held this time, so no line may say the source did not close.
		for (const std::string& Line : Log.GetLines())
		{
			EXPECT_EQ(Line.find("did not close"), std::string::npos) << Line;
		}
		// Errors from the removal are ignored, so cleanup cannot fail the test.
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}
}
