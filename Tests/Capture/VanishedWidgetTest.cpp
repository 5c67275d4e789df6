#include "CaptureFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The engine's glue holds the viewport widget and the window weakly, inside an object that
// outlives them: a widget or window that is gone must read as gone, not as its last crop.

namespace Orvix::Test
{
	namespace
	{
		// The Play window through an object that outlives the engine's window and widget.
		class FWeakPlayWindow final : public IOrvixPlayWindow
		{
		public:
			explicit FWeakPlayWindow(std::shared_ptr<IOrvixPlayWindow> InWindow) : Window(InWindow), Key(InWindow->GetKey()) {}
			FOrvixWindowKey GetKey() const override { return Key; }
			bool IsValid() const override { return Window != nullptr; }
			FVector2D GetPositionInScreen() const override { return Window ? Window->GetPositionInScreen() : FVector2D(); }
			FVector2D GetClientSizeInScreen() const override { return Window ? Window->GetClientSizeInScreen() : FVector2D(); }
			bool IsWindowMaximized() const override { return Window && Window->IsWindowMaximized(); }
			EWindowMode GetWindowMode() const override { return Window ? Window->GetWindowMode() : EWindowMode::Fullscreen; }
			void Resize(FVector2D NewClientSize) override
			{
				if (Window)
				{
					Window->Resize(NewClientSize);
				}
			}
			std::optional<FOrvixWidgetGeometry> GetViewportGeometry() const override
			{
				return Window && bViewport ? Window->GetViewportGeometry() : std::nullopt;
			}
			void VanishWindow() { Window.reset(); }
			void VanishViewport() { bViewport = false; }

		private:
			std::shared_ptr<IOrvixPlayWindow> Window;
			FOrvixWindowKey Key;
			bool bViewport = true;
		};
	}

	TEST_F(FCaptureTest, VanishedViewportOrWindowSendsTheWholeBackBuffer)
	{
		for (const bool bWindowVanishes : {false, true})
		{
			SCOPED_TRACE(bWindowVanishes ? "window" : "viewport");
			PlayWindow.Window->EditShape().ViewportOffset = FIntPoint(40, 30);
			const auto Window = std::make_shared<FWeakPlayWindow>(PlayWindow.Window);
			Output->Start("Capture Test", 50, Window, FIntPoint(0, 0));
			RunFrames(5);
			if (bWindowVanishes)
			{
				Window->VanishWindow();
			}
			else
			{
				Window->VanishViewport();
			}
			RunFrames(5);
			const std::vector<FSentFrame> Frames = StopAndTakeFrames();
			ASSERT_GE(Frames.size(), 2u);
			EXPECT_EQ(Frames[Frames.size() / 2 - 1].Header.xres, 1240) << "cropped while it was there";
			EXPECT_EQ(Frames.back().Header.xres, 1280);
			EXPECT_EQ(Frames.back().Header.yres, 720);
			EXPECT_TRUE(FrameShowsRegion(Frames.back(), 0, 0));
		}
	}
}
