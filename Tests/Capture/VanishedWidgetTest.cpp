#include "CaptureFixture.h"

#include <gtest/gtest.h>

#include <memory>

// The engine's glue holds the viewport widget and the window weakly, inside objects that outlive
// them: a widget or window that is gone must read as gone, not as its last crop.

namespace Orvix::Test
{
	namespace
	{
		// The Play window's viewport, through an object that outlives the engine's widget.
		class FWeakViewport final : public IOrvixViewportWidget
		{
		public:
			explicit FWeakViewport(std::shared_ptr<IOrvixViewportWidget> InWidget) : Widget(std::move(InWidget)) {}
			FOrvixWidgetGeometry GetTickSpaceGeometry() const override
			{
				return Widget ? Widget->GetTickSpaceGeometry() : FOrvixWidgetGeometry();
			}
			bool IsValid() const override { return Widget != nullptr; }
			void Vanish() { Widget.reset(); }

		private:
			std::shared_ptr<IOrvixViewportWidget> Widget;
		};

		// The Play window, likewise.
		class FWeakWindow final : public IOrvixCaptureWindow
		{
		public:
			explicit FWeakWindow(std::shared_ptr<IOrvixCaptureWindow> InWindow) : Window(InWindow), Key(InWindow->GetKey()) {}
			FOrvixWindowKey GetKey() const override { return Key; }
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
			bool IsValid() const override { return Window != nullptr; }
			void Vanish() { Window.reset(); }

		private:
			std::shared_ptr<IOrvixCaptureWindow> Window;
			FOrvixWindowKey Key;
		};
	}

	TEST_F(FCaptureTest, VanishedViewportOrWindowSendsTheWholeBackBuffer)
	{
		for (const bool bWindowVanishes : {false, true})
		{
			SCOPED_TRACE(bWindowVanishes ? "window" : "viewport");
			PlayWindow.Window->EditShape().ViewportOffset = FIntPoint(40, 30);
			const auto Viewport = std::make_shared<FWeakViewport>(PlayWindow.Viewport);
			const auto Window = std::make_shared<FWeakWindow>(PlayWindow.Window);
			Output->Start("Capture Test", 50, Window, Viewport, FIntPoint(0, 0));
			RunFrames(5);
			if (bWindowVanishes)
			{
				Window->Vanish();
			}
			else
			{
				Viewport->Vanish();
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
