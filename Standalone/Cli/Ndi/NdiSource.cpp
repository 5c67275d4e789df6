/*
 * Sends a moving synthetic picture with a soft alpha edge as an NDI source, for a set time or
 * until interrupted. RunNdiSource validates the options, chooses the runtime and loads its send
 * functions, then creates a sender with the runtime's own clocking off. It fills one video frame
 * description whose format, rate fraction and stride come from the options. FSyntheticTalentStream
 * draws the frames, and the loop takes each one, tags it with its frame number as metadata, sends
 * it and sleeps until the next slot counted from the start time. The sender is destroyed when the
 * loop ends.
 */
#include "Cli/Ndi/NdiCommand.h"

#include "Cli/Ndi/NdiRuntimeChoice.h"
#include "Cli/Ndi/NdiSendFunctions.h"
#include "Cli/ParseOptions.h"
#include "Host/Talent/SyntheticTalentStream.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		struct FNdiSourceOptions
		{
			std::string Name;
			std::string Size = "1920x1080";
			double Rate = 60.0;
			std::string Alpha = "premultiplied";
			// Zero or less means the send loop has no time limit.
			double Seconds = 0.0;
		};

		// How long the sender waits for a drawn frame before it looks at the clock again.
		constexpr std::chrono::milliseconds FrameTimeout{250};

		bool ParseSize(const std::string& Text, int32_t& OutWidth, int32_t& OutHeight)
		{
			int Width = 0;
			int Height = 0;
			char Rest = 0;
			// Exactly two conversions must succeed. Any character after the height is read into
			// Rest and raises the count to 3, so "1920x1080p" is refused while "1920x1080" passes.
			if (std::sscanf(Text.c_str(), "%dx%d%c", &Width, &Height, &Rest) != 2)
			{
				return false;
			}
			OutWidth = Width;
			OutHeight = Height;
			return true;
		}

		// 59.94 and its kin are sent as N/1001, as NDI senders do; other rates as N/1000.
		void RateAsFraction(double Rate, int& OutNumerator, int& OutDenominator)
		{
			// Example: 59.94 gives Drop 59.99994, within 0.001 of 60, and 59.94 is not whole, so
			// the rate becomes 60000/1001. Likewise 29.97 becomes 30000/1001, while 60 is whole
			// and falls through to 60000/1000.
			const double Drop = Rate * 1001.0 / 1000.0;
			if (std::fabs(Drop - std::round(Drop)) < 0.001 && std::fabs(Rate - std::round(Rate)) > 0.001)
			{
				OutNumerator = static_cast<int>(std::lround(Drop)) * 1000;
				OutDenominator = 1001;
				return;
			}
			// Other rates keep three decimals: 25 becomes 25000/1000, and 23.5 becomes 23500/1000.
			OutNumerator = static_cast<int>(std::lround(Rate * 1000.0));
			OutDenominator = 1000;
		}
	}

	int RunNdiSource(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FNdiSourceOptions Options;
		CLI::App App("Sends a synthetic keyed person (a figure with a soft alpha edge over transparency, moving, with its "
					 "frame number in the cells at the top left and in each frame's metadata) as an NDI source.",
			"orvix-link ndi source");
		App.add_option("--name", Options.Name, "NDI source name, e.g. \"Orvix Talent 1\"")->required()->check(NonEmptyText());
		App.add_option("--size", Options.Size, "picture size WxH, 16x16 to 7680x4320")->capture_default_str();
		App.add_option("--rate", Options.Rate, "frames per second, 1 to 240 (59.94 is sent as 60000/1001)")
			->check(CLI::Range(1.0, 240.0))
			->capture_default_str();
		App.add_option("--alpha", Options.Alpha,
			   "premultiplied: BGRA, colour premultiplied by alpha, as Orvix sends it; straight: BGRA with straight alpha; "
			   "none: BGRX over black")
			->check(CLI::IsMember({"premultiplied", "straight", "none"}))
			->capture_default_str();
		App.add_option("--seconds", Options.Seconds, "how long to send; 0 sends until interrupted")
			->check(CLI::NonNegativeNumber)
			->capture_default_str();
		if (int ExitCode = 0; !ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}

		int32_t Width = 0;
		int32_t Height = 0;
		// The size is free text that the option checks do not parse, so its range is checked here.
		if (!ParseSize(Options.Size, Width, Height) || Width < 16 || Width > 7680 || Height < 16 || Height > 4320)
		{
			return ReportUsageError(App, Err, "--size must be WxH from 16x16 to 7680x4320, not '" + Options.Size + "'");
		}

		const FNdiRuntimeChoice Choice = ChooseNdiRuntime();
		// This command has no JSON mode, so the note always goes to Out.
		if (!Choice.Note.empty())
		{
			Out << Choice.Note << '\n';
		}
		FNdiSendFunctions Ndi;
		std::string Error;
		if (!LoadNdiSendFunctions(Ndi, Error))
		{
			Err << "orvix-link ndi source: " << Error << '\n';
			return 1;
		}
		NDIlib_send_create_t CreateSettings{};
		CreateSettings.p_ndi_name = Options.Name.c_str();
		CreateSettings.p_groups = nullptr;
		// With both clocks off, the runtime does not pace SendVideoV2; the sleep_until in the loop
		// below sets the rate.
		CreateSettings.clock_video = false;
		CreateSettings.clock_audio = false;
		NDIlib_send_instance_t Sender = Ndi.SendCreate(&CreateSettings);
		if (!Sender)
		{
			Err << "orvix-link ndi source: the NDI runtime could not create the source \"" << Options.Name << "\"\n";
			return 1;
		}

		// Falls back to premultiplied if the name does not parse.
		const Host::ETalentAlpha Alpha = Host::ParseTalentAlpha(Options.Alpha).value_or(Host::ETalentAlpha::Premultiplied);
		const bool bHasAlpha = Alpha != Host::ETalentAlpha::None;
		const Host::FSyntheticTalent Talent(Width, Height, Alpha);
		NDIlib_video_frame_v2_t Frame{};
		Frame.xres = Width;
		Frame.yres = Height;
		// "none" sends BGRX, so receivers ignore the fourth byte; the other two choices send BGRA.
		Frame.FourCC = bHasAlpha ? Orvix::Ndi::FourCCBgra : Orvix::Ndi::FourCCBgrx;
		RateAsFraction(Options.Rate, Frame.frame_rate_N, Frame.frame_rate_D);
		// An aspect ratio of 0 makes receivers take it from xres and yres.
		Frame.picture_aspect_ratio = 0.0f;
		Frame.frame_format_type = Orvix::Ndi::FrameFormatProgressive;
		Frame.timecode = Orvix::Ndi::SendTimecodeSynthesize;
		// Four bytes per pixel, with rows packed back to back.
		Frame.line_stride_in_bytes = Width * 4;

		Out << "Sending \"" << Options.Name << "\" " << Width << 'x' << Height
			<< (bHasAlpha ? std::string(" BGRA (") + Host::TalentAlphaName(Alpha) + " alpha)" : std::string(" BGRX")) << " at "
			<< Options.Rate << " Hz" << std::endl;

		// Frames are paced against the start, so a slow frame does not shift every later one. The
		// stream draws the next frame while this thread sends the last: a real runtime's send of a
		// 1080p frame takes about a third of a 60 Hz frame on its own.
		using FSteady = std::chrono::steady_clock;
		Host::FSyntheticTalentStream Stream(Talent);
		const FSteady::time_point Start = FSteady::now();
		// Pacing uses the decimal rate rather than the fraction that is sent, so 59.94 is paced at
		// 1/59.94 s.
		const auto Interval = std::chrono::duration<double>(1.0 / Options.Rate);
		const auto Length = std::chrono::duration<double>(Options.Seconds);
		std::vector<uint8_t> Pixels;
		uint32_t Sent = 0;
		while (Options.Seconds <= 0.0 || FSteady::now() - Start < Length)
		{
			uint32_t FrameNumber = 0;
			// Take waits at most FrameTimeout. When it returns false nothing is sent and the time
			// limit is checked again, so a run without a limit keeps waiting.
			if (!Stream.Take(Pixels, FrameNumber, FrameTimeout))
			{
				continue; // drawing fell behind (a stalled machine): look at the clock again
			}
			const std::string Metadata = Host::FSyntheticTalent::FrameNumberMetadata(FrameNumber);
			// Frame points into Pixels and Metadata, and both stay alive until SendVideoV2
			// returns.
			Frame.p_data = Pixels.data();
			Frame.p_metadata = Metadata.c_str();
			Ndi.SendVideoV2(Sender, &Frame);
			++Sent;
			// Slot n is Start plus n intervals. If that slot has already passed, sleep_until
			// returns at once and the next frame goes out immediately.
			std::this_thread::sleep_until(Start + std::chrono::duration_cast<FSteady::duration>(Interval * Sent));
		}
		Ndi.SendDestroy(Sender);
		Out << "Sent " << Sent << " frames" << std::endl;
		return 0;
	}
}
