/*
 * Sends synthetic keyed-person pictures as NDI sources for the demo. Start loads the NDI send
 * functions and makes one sender per talent, then starts a thread. The thread renders and sends a
 * frame to every sender on a fixed schedule. The destructor sets bStop, joins the thread and only
 * then destroys the senders.
 */
#include "Cli/Demo/DemoTalentSources.h"

#include "Core/Platform/StringFormat.h"
#include "Host/Talent/SyntheticTalent.h"

#include <chrono>

namespace Orvix::Cli
{
	FDemoTalentSources::~FDemoTalentSources()
	{
		// The thread must be joined before SendDestroy, because Run sends on every entry of
		// Senders.
		bStop.store(true);
		if (Thread.joinable())
		{
			Thread.join();
		}
		for (NDIlib_send_instance_t Sender : Senders)
		{
			Ndi.SendDestroy(Sender);
		}
	}

	bool FDemoTalentSources::Start(int32_t Count, std::string& OutError)
	{
		if (!LoadNdiSendFunctions(Ndi, OutError))
		{
			return false;
		}
		// If a sender fails midway, those already made stay in Senders for the destructor, and no
		// thread is started.
		for (int32_t Number = 1; Number <= Count; ++Number)
		{
			const std::string Name = Printf("Orvix Talent %d", Number);
			NDIlib_send_create_t Settings{};
			Settings.p_ndi_name = Name.c_str();
			NDIlib_send_instance_t Sender = Ndi.SendCreate(&Settings);
			if (!Sender)
			{
				OutError = "the NDI runtime could not create the source \"" + Name + "\"";
				return false;
			}
			Senders.push_back(Sender);
		}
		Thread = std::thread([this] { Run(); });
		return true;
	}

	void FDemoTalentSources::Run()
	{
		// The demo's picture is for people: the frame number travels in the metadata, not as cells.
		const Host::FSyntheticTalent Talent(Width, Height, Host::ETalentAlpha::Premultiplied, Host::EFrameNumberCells::LeftOut);
		NDIlib_video_frame_v2_t Frame{};
		Frame.xres = Width;
		Frame.yres = Height;
		Frame.FourCC = Orvix::Ndi::FourCCBgra;
		// 30 frames a second is sent as the ratio 30000/1000.
		Frame.frame_rate_N = static_cast<int>(FramesPerSecond * 1000.0);
		Frame.frame_rate_D = 1000;
		Frame.frame_format_type = Orvix::Ndi::FrameFormatProgressive;
		Frame.timecode = Orvix::Ndi::SendTimecodeSynthesize;
		// Four bytes per BGRA pixel: 300 pixels wide gives rows of 1200 bytes.
		Frame.line_stride_in_bytes = Width * 4;

		using FSteady = std::chrono::steady_clock;
		const FSteady::time_point Begin = FSteady::now();
		const auto Interval = std::chrono::duration<double>(1.0 / FramesPerSecond);
		std::vector<uint8_t> Pixels;
		for (uint32_t Sent = 0; !bStop.load(); ++Sent)
		{
			for (size_t Index = 0; Index < Senders.size(); ++Index)
			{
				// The two talents sway out of step.
				const uint32_t FrameNumber = Sent + static_cast<uint32_t>(Index) * 45;
				Talent.Render(FrameNumber, Pixels);
				const std::string Metadata = Host::FSyntheticTalent::FrameNumberMetadata(FrameNumber);
				Frame.p_data = Pixels.data();
				Frame.p_metadata = Metadata.c_str();
				Ndi.SendVideoV2(Senders[Index], &Frame);
			}
			// Each deadline counts from Begin, so the rate does not drift. After a slow round the
			// next deadlines are already past, and rounds run back to back until the schedule is
			// met again.
			std::this_thread::sleep_until(Begin + std::chrono::duration_cast<FSteady::duration>(Interval * (Sent + 1)));
		}
	}
}
