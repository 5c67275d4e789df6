#include "NdiStandIn/StandInReceiver.h"

#include "NdiStandIn/Announcement.h"
#include "NdiStandIn/StandInDiagnostics.h"

#include <charconv>
#include <chrono>
#include <utility>

namespace Orvix::NdiStandIn
{
	namespace
	{
		// Destruction waits for at most one of these slices (and StopCheckMs inside a frame),
		// whatever the peer does.
		constexpr int PollMs = 50;
		constexpr int ConnectTimeoutMs = 2000;
		// Once a frame has begun, the rest must follow within this time.
		constexpr int FrameReadTimeoutMs = 4000;
		constexpr size_t MaxSpares = 2;

		// "127.0.0.1:<port>" only: the stand-in never connects anywhere but this machine.
		bool ParseLoopbackUrl(const char* Url, uint16_t& OutPort)
		{
			const std::string Text(Url);
			const std::string Prefix = "127.0.0.1:";
			if (Text.rfind(Prefix, 0) != 0)
			{
				return false;
			}
			unsigned Value = 0;
			const char* Begin = Text.data() + Prefix.size();
			const char* End = Text.data() + Text.size();
			const auto [Last, Error] = std::from_chars(Begin, End, Value);
			if (Error != std::errc() || Last != End || Value == 0 || Value > 65535)
			{
				return false;
			}
			OutPort = static_cast<uint16_t>(Value);
			return true;
		}

		bool FindPortByName(const std::string& Name, uint16_t& OutPort)
		{
			std::vector<std::string> Refused;
			for (const FSourceAnnouncement& Announcement : ReadLiveAnnouncements(AnnouncementFolder(), Refused))
			{
				if (Announcement.FullName == Name)
				{
					OutPort = Announcement.Port;
					return true;
				}
			}
			return false;
		}

		void SwapRedAndBlue(std::vector<uint8_t>& Bytes, const FFrameHeader& Header)
		{
			for (int32_t Row = 0; Row < Header.Height; ++Row)
			{
				uint8_t* Pixel = Bytes.data() + static_cast<size_t>(Row) * static_cast<size_t>(Header.LineStride);
				for (int32_t Column = 0; Column < Header.Width; ++Column, Pixel += 4)
				{
					std::swap(Pixel[0], Pixel[2]);
				}
			}
		}

		int64_t NowIn100Ns()
		{
			return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count() / 100;
		}
	}

	std::unique_ptr<FStandInReceiver> FStandInReceiver::Create(const NDIlib_recv_create_v3_t& Settings, std::string& OutError)
	{
		const NDIlib_source_t& Source = Settings.source_to_connect_to;
		std::unique_ptr<FStandInReceiver> Receiver(new FStandInReceiver());
		if (Source.p_url_address && Source.p_url_address[0] != '\0')
		{
			if (!ParseLoopbackUrl(Source.p_url_address, Receiver->Port))
			{
				OutError = std::string("source address '") + Source.p_url_address + "' is not 127.0.0.1:<port>";
				return nullptr;
			}
		}
		else if (!Source.p_ndi_name || Source.p_ndi_name[0] == '\0')
		{
			OutError = "no source to connect to";
			return nullptr;
		}
		Receiver->SourceName = Source.p_ndi_name ? Source.p_ndi_name : "";
		Receiver->ColorFormat = Settings.color_format;
		Receiver->Rules = CurrentFrameRules();
		Receiver->Thread = std::thread([Raw = Receiver.get()] { Raw->Run(); });
		return Receiver;
	}

	FStandInReceiver::~FStandInReceiver()
	{
		bStop = true;
		Thread.join();
	}

	void FStandInReceiver::Run()
	{
		uint16_t TargetPort = Port;
		std::string Error;
		if (TargetPort != 0 || FindPortByName(SourceName, TargetPort))
		{
			FLoopbackSocket Socket = FLoopbackSocket::Connect(TargetPort, ConnectTimeoutMs, Error, &bStop);
			if (Socket.IsOpen() &&
				Socket.SendAll(ReceiverHello.data(), ReceiverHello.size(), ConnectTimeoutMs, &bStop) == ESocketResult::Done)
			{
				ReadFrames(Socket);
			}
			else if (!bStop)
			{
				ReportOnce("cannot connect to '" + SourceName + "': " + Error);
			}
		}
		if (!bStop)
		{
			std::lock_guard<std::mutex> Guard(Lock);
			bLost = true;
		}
		Arrived.notify_all();
	}

	void FStandInReceiver::ReadFrames(FLoopbackSocket& Socket)
	{
		while (!bStop)
		{
			if (!Socket.WaitReadable(PollMs))
			{
				continue;
			}
			uint8_t Encoded[FrameHeaderSize];
			if (Socket.ReceiveAll(Encoded, FrameHeaderSize, FrameReadTimeoutMs, &bStop) != ESocketResult::Done)
			{
				return;
			}
			std::unique_ptr<FReceivedFrame> Frame = TakeSpare();
			std::string Error;
			if (!DecodeFrameHeader(Encoded, Frame->Header, Error, Rules))
			{
				ReportOnce("refused a frame from '" + SourceName + "': " + Error);
				return;
			}
			Frame->Bytes.resize(Frame->Header.DataSize);
			if (Socket.ReceiveAll(Frame->Bytes.data(), Frame->Bytes.size(), FrameReadTimeoutMs, &bStop) != ESocketResult::Done)
			{
				return;
			}
			Frame->Timestamp = NowIn100Ns();
			ConvertColour(*Frame);
			{
				std::lock_guard<std::mutex> Guard(Lock);
				std::swap(Newest, Frame); // an uncaptured older frame is dropped here
				KeepSpare(std::move(Frame));
			}
			Arrived.notify_all();
		}
	}

	std::unique_ptr<FStandInReceiver::FReceivedFrame> FStandInReceiver::TakeSpare()
	{
		std::lock_guard<std::mutex> Guard(Lock);
		if (Spares.empty())
		{
			return std::make_unique<FReceivedFrame>();
		}
		std::unique_ptr<FReceivedFrame> Frame = std::move(Spares.back());
		Spares.pop_back();
		return Frame;
	}

	void FStandInReceiver::KeepSpare(std::unique_ptr<FReceivedFrame> Frame)
	{
		if (Frame && Spares.size() < MaxSpares)
		{
			Spares.push_back(std::move(Frame));
		}
	}

	void FStandInReceiver::ConvertColour(FReceivedFrame& Frame) const
	{
		int32_t& FourCC = Frame.Header.FourCC;
		if (Frame.Header.LineStride < RowBytes(FourCC, Frame.Header.Width))
		{
			return; // a short-stride test frame: its rows overlap, so it is passed on as sent
		}
		const bool bWantsBgr = ColorFormat == Ndi::ColorFormatBgrxBgra || ColorFormat == Ndi::ColorFormatUyvyBgra;
		const bool bWantsRgb = ColorFormat == Ndi::ColorFormatRgbxRgba || ColorFormat == Ndi::ColorFormatUyvyRgba;
		if (bWantsBgr && (FourCC == Ndi::FourCCRgba || FourCC == Ndi::FourCCRgbx))
		{
			SwapRedAndBlue(Frame.Bytes, Frame.Header);
			FourCC = FourCC == Ndi::FourCCRgba ? Ndi::FourCCBgra : Ndi::FourCCBgrx;
		}
		else if (bWantsRgb && (FourCC == Ndi::FourCCBgra || FourCC == Ndi::FourCCBgrx))
		{
			SwapRedAndBlue(Frame.Bytes, Frame.Header);
			FourCC = FourCC == Ndi::FourCCBgra ? Ndi::FourCCRgba : Ndi::FourCCRgbx;
		}
	}

	NDIlib_frame_type_e FStandInReceiver::Capture(NDIlib_video_frame_v2_t* Video, uint32_t TimeoutMs)
	{
		std::unique_lock<std::mutex> Guard(Lock);
		Arrived.wait_for(Guard, std::chrono::milliseconds(TimeoutMs), [&] { return Newest || bLost; });
		if (!Newest)
		{
			return bLost ? Ndi::FrameTypeError : Ndi::FrameTypeNone;
		}
		std::unique_ptr<FReceivedFrame> Frame = std::move(Newest);
		if (!Video)
		{
			return Ndi::FrameTypeNone; // the caller takes no video: the frame is dropped
		}
		const FFrameHeader& Header = Frame->Header;
		*Video = NDIlib_video_frame_v2_t{};
		Video->xres = Header.Width;
		Video->yres = Header.Height;
		Video->FourCC = Header.FourCC;
		Video->frame_rate_N = Header.FrameRateN;
		Video->frame_rate_D = Header.FrameRateD;
		Video->picture_aspect_ratio = Header.AspectRatio;
		Video->frame_format_type = Header.FrameFormat;
		Video->timecode = Header.Timecode;
		Video->p_data = Frame->Bytes.data();
		Video->line_stride_in_bytes = Header.LineStride;
		Video->p_metadata = nullptr;
		Video->timestamp = Frame->Timestamp;
		HandedOut.emplace(Video->p_data, std::move(Frame));
		return Ndi::FrameTypeVideo;
	}

	void FStandInReceiver::FreeVideo(const NDIlib_video_frame_v2_t& Video)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		const auto Found = HandedOut.find(Video.p_data);
		if (Found != HandedOut.end())
		{
			KeepSpare(std::move(Found->second));
			HandedOut.erase(Found);
		}
	}
}
