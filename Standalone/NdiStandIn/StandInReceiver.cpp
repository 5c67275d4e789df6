/*
 * Receives one source over a loopback socket on a background thread and hands frames out through a
 * capture call. Create resolves the port and starts Run, which connects, sends ReceiverHello and
 * stays in ReadFrames until the stream breaks, then retries after ReconnectMs. ReadFrames reads
 * metadata texts or pictures and converts colour to the requested format. Under Lock it keeps only
 * the newest picture and a bounded metadata queue, and wakes Capture through Arrived. Captured
 * buffers stay owned in HandedOut and MetadataHandedOut, keyed by data pointer, until FreeVideo or
 * FreeMetadata; frames are recycled through at most MaxSpares spares.
 */
#include "NdiStandIn/StandInReceiver.h"

#include "NdiStandIn/Announcement.h"
#include "NdiStandIn/StandInDiagnostics.h"

#include <charconv>
#include <chrono>
#include <thread>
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
		// Spare frames keep their vectors' capacity, so reusing one usually avoids reallocating a
		// picture-sized buffer.
		constexpr size_t MaxSpares = 2;
		// At this many uncaptured texts, the oldest is dropped for each new one.
		constexpr size_t MaxQueuedMetadata = 64;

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
			// from_chars takes digits only, so a sign, spaces or trailing text such as "80x" fail,
			// as do port 0 and anything above 65535.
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
				// Names must match exactly, including case, and the first match in read order
				// wins.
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
			// Walks rows by LineStride and touches only Width * 4 bytes, leaving padding alone; it
			// is only called on four-byte RGBA-family frames.
			for (int32_t Row = 0; Row < Header.Height; ++Row)
			{
				uint8_t* Pixel = Bytes.data() + static_cast<size_t>(Row) * static_cast<size_t>(Header.LineStride);
				for (int32_t Column = 0; Column < Header.Width; ++Column, Pixel += 4)
				{
					std::swap(Pixel[0], Pixel[2]);
				}
			}
		}

		uint8_t ClampToByte(int Value)
		{
			return static_cast<uint8_t>(Value < 0 ? 0 : (Value > 255 ? 255 : Value));
		}

		// NDI hands 4:2:2 video to a receiver that asked for RGB as opaque 8-bit RGB, BT.709,
		// studio range. Out is 4 bytes a pixel, packed; bRgbOrder puts red first.
		void ConvertUyvyToRgbx(const std::vector<uint8_t>& Uyvy, const FFrameHeader& Header, bool bRgbOrder, std::vector<uint8_t>& Out)
		{
			const size_t Width = static_cast<size_t>(Header.Width);
			Out.resize(Width * 4 * static_cast<size_t>(Header.Height));
			const int First = bRgbOrder ? 0 : 2;
			const int Last = bRgbOrder ? 2 : 0;
			for (int32_t Row = 0; Row < Header.Height; ++Row)
			{
				const uint8_t* In = Uyvy.data() + static_cast<size_t>(Row) * static_cast<size_t>(Header.LineStride);
				uint8_t* Pixel = Out.data() + static_cast<size_t>(Row) * Width * 4;
				for (size_t Column = 0; Column < Width; ++Column, Pixel += 4)
				{
					// Each four-byte group U, Y0, V, Y1 covers two pixels that share U and V. Even
					// columns take Y0, odd ones Y1.
					const uint8_t* Pair = In + (Column / 2) * 4;
					// Fixed point with 8 fractional bits, rounded by adding 128 before the shift.
					// Y 235 with U and V at 128 gives C = 65262, and (65262 + 128) >> 8 = 255 in
					// every channel, which is white. Y 16 gives 0, which is black.
					const int C = 298 * (static_cast<int>(Pair[Column % 2 == 0 ? 1 : 3]) - 16);
					const int D = static_cast<int>(Pair[0]) - 128;
					const int E = static_cast<int>(Pair[2]) - 128;
					Pixel[First] = ClampToByte((C + 459 * E + 128) >> 8);
					Pixel[1] = ClampToByte((C - 55 * D - 136 * E + 128) >> 8);
					Pixel[Last] = ClampToByte((C + 541 * D + 128) >> 8);
					Pixel[3] = 255;
				}
			}
		}

		int64_t NowIn100Ns()
		{
			// Wall-clock time in 100-nanosecond units since the system clock's epoch.
			return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count() / 100;
		}
	}

	std::unique_ptr<FStandInReceiver> FStandInReceiver::Create(const NDIlib_recv_create_v3_t& Settings, std::string& OutError)
	{
		const NDIlib_source_t& Source = Settings.source_to_connect_to;
		std::unique_ptr<FStandInReceiver> Receiver(new FStandInReceiver());
		// An address takes priority. With none, a name must be given and Port stays 0, so Run
		// finds the port by name.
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
		// The thread starts only after every field it reads is set. The raw pointer stays valid
		// because the destructor joins the thread before the object goes.
		Receiver->Thread = std::thread([Raw = Receiver.get()] { Raw->Run(); });
		return Receiver;
	}

	FStandInReceiver::~FStandInReceiver()
	{
		// Every receiver from Create has a running thread, so there is always one to join.
		bStop = true;
		Thread.join();
	}

	bool FStandInReceiver::FindSourcePort(bool bFirstAttempt, uint16_t& OutPort) const
	{
		// The address given is tried first; a source that comes back listens elsewhere, so later
		// attempts look its name up again.
		if (bFirstAttempt && Port != 0)
		{
			OutPort = Port;
			return true;
		}
		if (!SourceName.empty() && FindPortByName(SourceName, OutPort))
		{
			return true;
		}
		// Falls back to the given address when the name is not announced. With neither, false
		// makes Run wait and try again.
		OutPort = Port;
		return Port != 0;
	}

	void FStandInReceiver::Run()
	{
		for (bool bFirstAttempt = true; !bStop; bFirstAttempt = false)
		{
			uint16_t TargetPort = 0;
			if (FindSourcePort(bFirstAttempt, TargetPort))
			{
				std::string Error;
				FLoopbackSocket Socket = FLoopbackSocket::Connect(TargetPort, ConnectTimeoutMs, Error, &bStop);
				if (Socket.IsOpen() &&
					Socket.SendAll(ReceiverHello.data(), ReceiverHello.size(), ConnectTimeoutMs, &bStop) == ESocketResult::Done)
				{
					{
						// Set under Lock so Capture's wait predicate sees it; Capture then reports
						// one status change.
						std::lock_guard<std::mutex> Guard(Lock);
						bStatusChanged = true;
					}
					bConnected = true;
					Arrived.notify_all();
					ReadFrames(Socket);
					bConnected = false;
				}
				else if (!bStop && bFirstAttempt)
				{
					// Only a first-attempt failure is reported, and ReportOnce drops repeats of
					// the same text.
					ReportOnce("cannot connect to '" + SourceName + "': " + Error);
				}
			}
			// This attempt's socket was closed when its block ended. The wait before retrying is
			// cut into StopCheckMs sleeps so a stop ends it promptly.
			for (int Waited = 0; Waited < ReconnectMs && !bStop; Waited += StopCheckMs)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(StopCheckMs));
			}
		}
	}

	bool FStandInReceiver::SendTallyIfChanged(FLoopbackSocket& Socket, uint8_t& SentTally)
	{
		const uint8_t Wanted = WantedTally.load();
		if (Wanted == SentTally)
		{
			return true;
		}
		// Bit 0 is program and bit 1 is preview, so on program only gives 'T', 'Y', 1, 0.
		const uint8_t Message[TallyMessageSize] = {'T', 'Y', static_cast<uint8_t>(Wanted & 1), static_cast<uint8_t>((Wanted >> 1) & 1)};
		// SentTally starts at 0 on each connection while SetTally always sets bit 7, so a tally
		// set earlier is resent after a reconnect. A failed send ends the connection, so recording
		// the tally first loses nothing.
		SentTally = Wanted;
		return Socket.SendAll(Message, sizeof(Message), FrameReadTimeoutMs, &bStop) == ESocketResult::Done;
	}

	void FStandInReceiver::SetTally(const NDIlib_tally_t& Tally)
	{
		// Bit 7 marks a tally as set, so off on both still differs from the 0 that means none was
		// sent.
		WantedTally = static_cast<uint8_t>(0x80 | (Tally.on_program ? 1 : 0) | (Tally.on_preview ? 2 : 0));
	}

	bool FStandInReceiver::ReadMetadata(FLoopbackSocket& Socket, const uint8_t (&Encoded)[FrameHeaderSize])
	{
		FMetadataHeader Header;
		std::string Error;
		if (!DecodeMetadataHeader(Encoded, Header, Error))
		{
			ReportOnce("refused metadata from '" + SourceName + "': " + Error);
			return false;
		}
		// The text lives in its own heap string, so the pointer Capture hands out stays put when
		// the queue or map moves its owner.
		auto Text = std::make_unique<std::string>(Header.Size, '\0');
		// A size of 0 reads nothing and queues an empty text.
		if (Header.Size > 0 && Socket.ReceiveAll(Text->data(), Text->size(), FrameReadTimeoutMs, &bStop) != ESocketResult::Done)
		{
			return false;
		}
		{
			std::lock_guard<std::mutex> Guard(Lock);
			if (Metadata.size() >= MaxQueuedMetadata)
			{
				Metadata.pop_front();
			}
			Metadata.push_back(FMetadataFrame{std::move(Text), Header.Timecode});
		}
		Arrived.notify_all();
		return true;
	}

	void FStandInReceiver::ReadFrames(FLoopbackSocket& Socket)
	{
		uint8_t SentTally = 0;
		while (!bStop)
		{
			// Tally goes first on every pass, so a change reaches the sender within PollMs even
			// when no frames arrive.
			if (!SendTallyIfChanged(Socket, SentTally))
			{
				return;
			}
			if (!Socket.WaitReadable(PollMs))
			{
				continue;
			}
			uint8_t Encoded[FrameHeaderSize];
			if (Socket.ReceiveAll(Encoded, FrameHeaderSize, FrameReadTimeoutMs, &bStop) != ESocketResult::Done)
			{
				return;
			}
			// The magic alone chooses the path; any other header is treated as a frame and must
			// pass DecodeFrameHeader.
			if (IsMetadataHeader(Encoded))
			{
				if (!ReadMetadata(Socket, Encoded))
				{
					return;
				}
				continue;
			}
			std::unique_ptr<FReceivedFrame> Frame = TakeSpare();
			std::string Error;
			if (!DecodeFrameHeader(Encoded, Frame->Header, Error, Rules))
			{
				ReportOnce("refused a frame from '" + SourceName + "': " + Error);
				// A refused header ends the connection, since without a trusted DataSize the start
				// of the next header is unknown.
				return;
			}
			Frame->Metadata.resize(Frame->Header.MetadataSize);
			Frame->Bytes.resize(Frame->Header.DataSize);
			// Metadata is read before the picture, in the order the header describes.
			if ((!Frame->Metadata.empty() &&
					Socket.ReceiveAll(Frame->Metadata.data(), Frame->Metadata.size(), FrameReadTimeoutMs, &bStop) != ESocketResult::Done) ||
				Socket.ReceiveAll(Frame->Bytes.data(), Frame->Bytes.size(), FrameReadTimeoutMs, &bStop) != ESocketResult::Done)
			{
				return;
			}
			Frame->Timestamp = NowIn100Ns();
			ConvertColour(*Frame);
			{
				std::lock_guard<std::mutex> Guard(Lock);
				std::swap(Newest, Frame); // an uncaptured older frame is dropped here
				// The frame swapped out is null when no frame was waiting, and KeepSpare then
				// ignores it.
				KeepSpare(std::move(Frame));
			}
			Arrived.notify_all();
		}
	}

	// Takes Lock itself because the reading thread calls it outside Lock.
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

	// The caller must hold Lock. Frames beyond MaxSpares are freed.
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
		// BgrxBgra and RgbxRgba want no UYVY at all. The two UYVY formats keep UYVY and only set
		// the channel order of four-byte frames. Any other colour format leaves every frame as
		// sent.
		const bool bWantsBgr = ColorFormat == Ndi::ColorFormatBgrxBgra || ColorFormat == Ndi::ColorFormatUyvyBgra;
		const bool bWantsRgb = ColorFormat == Ndi::ColorFormatRgbxRgba || ColorFormat == Ndi::ColorFormatUyvyRgba;
		const bool bWantsNoUyvy = ColorFormat == Ndi::ColorFormatBgrxBgra || ColorFormat == Ndi::ColorFormatRgbxRgba;
		if (bWantsNoUyvy && FourCC == Ndi::FourCCUyvy)
		{
			std::vector<uint8_t> Converted;
			ConvertUyvyToRgbx(Frame.Bytes, Frame.Header, ColorFormat == Ndi::ColorFormatRgbxRgba, Converted);
			Frame.Bytes.swap(Converted);
			// A converted frame has no alpha, so it is labelled as an X format; at width 1920 its
			// new stride is 7680.
			FourCC = ColorFormat == Ndi::ColorFormatRgbxRgba ? Ndi::FourCCRgbx : Ndi::FourCCBgrx;
			Frame.Header.LineStride = Frame.Header.Width * 4;
			Frame.Header.DataSize = Frame.Bytes.size();
		}
		else if (bWantsBgr && (FourCC == Ndi::FourCCRgba || FourCC == Ndi::FourCCRgbx))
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

	NDIlib_frame_type_e FStandInReceiver::Capture(NDIlib_video_frame_v2_t* Video, NDIlib_metadata_frame_t* MetadataOut, uint32_t TimeoutMs)
	{
		std::unique_lock<std::mutex> Guard(Lock);
		// The wait ends at TimeoutMs, or when the status changed, a frame is ready, or metadata is
		// queued and the caller takes metadata. A TimeoutMs of 0 checks once.
		Arrived.wait_for(
			Guard, std::chrono::milliseconds(TimeoutMs), [&] { return bStatusChanged || Newest || (MetadataOut && !Metadata.empty()); });
		// A status change is returned alone, ahead of any frame waiting behind it.
		if (bStatusChanged)
		{
			bStatusChanged = false;
			return Ndi::FrameTypeStatusChange;
		}
		// A caller that takes no metadata discards the whole queue on each call.
		if (!MetadataOut)
		{
			Metadata.clear();
		}
		else if (!Metadata.empty())
		{
			// Queued metadata is returned before a waiting picture.
			FMetadataFrame Frame = std::move(Metadata.front());
			Metadata.pop_front();
			*MetadataOut = NDIlib_metadata_frame_t{};
			// std::string keeps a NUL after its last character, so the length can count it.
			MetadataOut->length = static_cast<int>(Frame.Text->size() + 1); // with its NUL
			MetadataOut->timecode = Frame.Timecode;
			MetadataOut->p_data = Frame.Text->data();
			// Keyed by p_data so FreeMetadata can find the owner; the text is freed only then.
			MetadataHandedOut.emplace(MetadataOut->p_data, std::move(Frame.Text));
			return Ndi::FrameTypeMetadata;
		}
		if (!Newest)
		{
			return Ndi::FrameTypeNone;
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
		Video->p_metadata = Frame->Metadata.empty() ? nullptr : Frame->Metadata.c_str();
		Video->timestamp = Frame->Timestamp;
		// The frame stays owned here until FreeVideo with the same p_data, and both p_data and
		// p_metadata point into it.
		HandedOut.emplace(Video->p_data, std::move(Frame));
		return Ndi::FrameTypeVideo;
	}

	void FStandInReceiver::FreeMetadata(const NDIlib_metadata_frame_t& MetadataFrame)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		// An unknown pointer erases nothing.
		MetadataHandedOut.erase(MetadataFrame.p_data);
	}

	void FStandInReceiver::FreeVideo(const NDIlib_video_frame_v2_t& Video)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		const auto Found = HandedOut.find(Video.p_data);
		if (Found != HandedOut.end())
		{
			// A returned frame becomes a spare when there is room. An unknown pointer is ignored.
			KeepSpare(std::move(Found->second));
			HandedOut.erase(Found);
		}
	}
}
