// What the stand-in does as the real NDI runtime does, so code tested on it meets no surprise there.
#include "Support/NdiStandInFixture.h"

#include "Core/Platform/DynamicLibrary.h"
#include "NdiStandIn/FrameHeader.h"
#include "NdiStandIn/StandInSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace Orvix::Testing
{
	namespace
	{
		using FSteady = std::chrono::steady_clock;

		// Adds the NDI entry points these tests need beyond those in Api, looking each one up in
		// Api.Library after the base setup.
		class FStandInAsRealRuntimeTest : public FNdiStandInFixture
		{
		protected:
			void SetUp() override
			{
				// Base setup comes first; the lookups below read Api.Library.
				FNdiStandInFixture::SetUp();
				Load(RecvConnections, "NDIlib_recv_get_no_connections");
				Load(SendConnections, "NDIlib_send_get_no_connections");
				Load(SendTally, "NDIlib_send_get_tally");
				Load(RecvSetTally, "NDIlib_recv_set_tally");
				Load(SendMetadata, "NDIlib_send_send_metadata");
				Load(AddConnectionMetadata, "NDIlib_send_add_connection_metadata");
				Load(SourceName, "NDIlib_send_get_source_name");
				Load(SendVideoAsync, "NDIlib_send_send_video_async_v2");
				Load(FreeMetadata, "NDIlib_recv_free_metadata");
			}

			template <typename FunctionType>
			void Load(FunctionType& OutEntry, const char* Name)
			{
				// An ASSERT failing here returns only from Load, so the later Load calls in SetUp
				// still run; the test is already marked failed.
				OutEntry = reinterpret_cast<FunctionType>(FDynamicLibrary::GetExport(Api.Library, Name));
				ASSERT_NE(OutEntry, nullptr) << Name;
			}

			NDIlib_send_instance_t CreateSender(const char* Name)
			{
				// Fields in order: source name, no groups, and both clock flags off, so send calls
				// are not paced to the frame rate.
				const NDIlib_send_create_t Settings{Name, nullptr, false, false};
				return Api.SendCreate(&Settings);
			}

			NDIlib_recv_instance_t CreateReceiver(const std::string& FullName, NDIlib_recv_color_format_e ColorFormat)
			{
				// Zero-initialised so unset fields keep their defaults; only FullName's c_str
				// pointer is stored, so FullName must outlive this call.
				NDIlib_recv_create_v3_t Settings{};
				Settings.source_to_connect_to.p_ndi_name = FullName.c_str();
				Settings.color_format = ColorFormat;
				Settings.bandwidth = Ndi::BandwidthHighest;
				return Api.RecvCreate(&Settings);
			}

			// Captures (sending Frame before each try when given) until a frame of Wanted type
			// arrives; none within a generous bound.
			NDIlib_frame_type_e CaptureUntil(NDIlib_recv_instance_t Receiver, NDIlib_frame_type_e Wanted, NDIlib_video_frame_v2_t& OutVideo,
				NDIlib_metadata_frame_t* OutMetadata = nullptr, NDIlib_send_instance_t Sender = nullptr,
				const NDIlib_video_frame_v2_t* Frame = nullptr)
			{
				// The same 20-second bound as WaitFor; each pass captures for at most 50 ms, so
				// the wanted type is checked at least that often.
				const auto Deadline = FSteady::now() + std::chrono::seconds(20);
				while (FSteady::now() < Deadline)
				{
					// Sending on every pass means a frame is on its way whenever the receiver's
					// connection comes up.
					if (Sender && Frame)
					{
						Api.SendVideo(Sender, Frame);
					}
					// Audio is not asked for; OutMetadata may be null, in which case metadata is
					// not requested.
					const NDIlib_frame_type_e Type = Api.RecvCapture(Receiver, &OutVideo, nullptr, OutMetadata, 50);
					if (Type == Wanted)
					{
						return Type;
					}
					// Frames of any other type are freed at once so none is held across passes;
					// the wanted frame is left for the caller to free.
					if (Type == Ndi::FrameTypeVideo)
					{
						Api.RecvFreeVideo(Receiver, &OutVideo);
					}
					if (Type == Ndi::FrameTypeMetadata)
					{
						FreeMetadata(Receiver, OutMetadata);
					}
				}
				// Returning FrameTypeNone at the deadline lets the caller's ASSERT_EQ report a
				// readable value instead of hanging.
				return Ndi::FrameTypeNone;
			}

			template <typename ConditionType>
			static bool WaitFor(ConditionType Condition)
			{
				// Polls Condition every 5 ms; true as soon as it holds, false once 20 s pass with
				// it still false.
				const auto Deadline = FSteady::now() + std::chrono::seconds(20);
				while (!Condition())
				{
					if (FSteady::now() >= Deadline)
					{
						return false;
					}
					std::this_thread::sleep_for(std::chrono::milliseconds(5));
				}
				return true;
			}

			// Each entry is filled in by SetUp and checked there for null.
			NDIlib_recv_get_no_connections_fn RecvConnections = nullptr;
			NDIlib_send_get_no_connections_fn SendConnections = nullptr;
			NDIlib_send_get_tally_fn SendTally = nullptr;
			NDIlib_recv_set_tally_fn RecvSetTally = nullptr;
			NDIlib_send_send_metadata_fn SendMetadata = nullptr;
			NDIlib_send_add_connection_metadata_fn AddConnectionMetadata = nullptr;
			NDIlib_send_get_source_name_fn SourceName = nullptr;
			NDIlib_send_send_video_async_v2_fn SendVideoAsync = nullptr;
			NDIlib_recv_free_metadata_fn FreeMetadata = nullptr;
		};
	}

	TEST_F(FStandInAsRealRuntimeTest, SourceNameHasTheMachineInUpperCaseAndAnAddress)
	{
		NDIlib_send_instance_t Sender = CreateSender("Named");
		ASSERT_NE(Sender, nullptr);
		const NDIlib_source_t* Source = SourceName(Sender);
		ASSERT_NE(Source, nullptr);
		const std::string FullName = Source->p_ndi_name;
		// Machine is everything before the first " ("; without that text find gives npos and
		// substr keeps the whole name.
		const std::string Machine = FullName.substr(0, FullName.find(" ("));
		EXPECT_EQ(FullName, NdiStandIn::HostName() + " (Named)");
		EXPECT_FALSE(Machine.empty());
		// Only the ASCII letters a to z are looked for, so digits and punctuation in the host name
		// pass.
		EXPECT_TRUE(std::none_of(Machine.begin(), Machine.end(), [](char Character) { return Character >= 'a' && Character <= 'z'; }))
			<< FullName;
		// rfind from position 0 checks only for a prefix: the address must begin with the loopback
		// address and a colon.
		EXPECT_EQ(std::string(Source->p_url_address).rfind("127.0.0.1:", 0), 0u);
		Api.SendDestroy(Sender);
	}

	// A lost sender gives no frames and a count of 0, not an error; the receiver connects again
	// by itself when a source of that name returns, saying so with a status change.
	TEST_F(FStandInAsRealRuntimeTest, LostSenderIsNoConnectionAndItsReturnReconnects)
	{
		NDIlib_send_instance_t Sender = CreateSender("Coming And Going");
		const std::string FullName = SourceName(Sender)->p_ndi_name;
		NDIlib_recv_instance_t Receiver = CreateReceiver(FullName, Ndi::ColorFormatBgrxBgra);
		ASSERT_NE(Receiver, nullptr);
		// 16 by 16 pixels at 4 bytes each, all set to 9; stride 0 is passed to MakeVideoFrame
		// below.
		std::vector<uint8_t> Bytes(16 * 16 * 4, 9);
		const NDIlib_video_frame_v2_t Frame = MakeVideoFrame(16, 16, Ndi::FourCCBgra, 0, Bytes.data(), 1);
		NDIlib_video_frame_v2_t Video{};
		// A long timeout, because a new receiver first reports the status change for its
		// connection, before any video.
		EXPECT_EQ(Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 20000), Ndi::FrameTypeStatusChange) << "first, the connection";
		EXPECT_EQ(RecvConnections(Receiver), 1);
		// The second argument is a timeout in milliseconds: this waits up to 20 s for the sender
		// to see one connection.
		EXPECT_EQ(SendConnections(Sender, 20000), 1);
		ASSERT_EQ(CaptureUntil(Receiver, Ndi::FrameTypeVideo, Video, nullptr, Sender, &Frame), Ndi::FrameTypeVideo);
		Api.RecvFreeVideo(Receiver, &Video);

		Api.SendDestroy(Sender);
		// The count falls to 0 some time after the sender is destroyed, so it is polled rather
		// than read once.
		EXPECT_TRUE(WaitFor([&] { return RecvConnections(Receiver) == 0; }));
		EXPECT_EQ(Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 50), Ndi::FrameTypeNone) << "no error frame";

		// Same name on the same machine, so the full name matches the one the receiver was created
		// with.
		Sender = CreateSender("Coming And Going");
		EXPECT_EQ(CaptureUntil(Receiver, Ndi::FrameTypeStatusChange, Video), Ndi::FrameTypeStatusChange);
		EXPECT_EQ(RecvConnections(Receiver), 1);
		ASSERT_EQ(CaptureUntil(Receiver, Ndi::FrameTypeVideo, Video, nullptr, Sender, &Frame), Ndi::FrameTypeVideo);
		Api.RecvFreeVideo(Receiver, &Video);
		Api.RecvDestroy(Receiver);
		Api.SendDestroy(Sender);
	}

	// A capture on a source that is not there waits its timeout (once it answered at once with
	// the error type, and a caller polling it spun).
	TEST_F(FStandInAsRealRuntimeTest, CaptureOnAMissingSourceWaitsItsTimeout)
	{
		NDIlib_recv_instance_t Receiver = CreateReceiver("NOWHERE (Missing)", Ndi::ColorFormatBgrxBgra);
		ASSERT_NE(Receiver, nullptr);
		NDIlib_video_frame_v2_t Video{};
		const auto Start = FSteady::now();
		// 300 ms is asked for and at least 250 ms required, leaving 50 ms of slack for timer
		// granularity.
		EXPECT_EQ(Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 300), Ndi::FrameTypeNone);
		EXPECT_GE(FSteady::now() - Start, std::chrono::milliseconds(250));
		EXPECT_EQ(RecvConnections(Receiver), 0);
		Api.RecvDestroy(Receiver);
	}

	TEST_F(FStandInAsRealRuntimeTest, UyvyArrivesAsRgbForAReceiverThatAsksForRgb)
	{
		struct FCase
		{
			const char* Name;
			NDIlib_recv_color_format_e Asked;
			NDIlib_FourCC_video_type_e Expected;
		};
		// Only the colour format asked for changes between cases: BGRX and RGBX turn the 4:2:2
		// source into 4-byte pixels, while UYVY keeps the bytes as sent.
		const FCase Cases[] = {
			{"Bgrx", Ndi::ColorFormatBgrxBgra, Ndi::FourCCBgrx},
			{"Rgbx", Ndi::ColorFormatRgbxRgba, Ndi::FourCCRgbx},
			{"UyvyWhenAsked", Ndi::ColorFormatUyvyBgra, Ndi::FourCCUyvy},
		};
		NDIlib_send_instance_t Sender = CreateSender("Four Two Two");
		const std::string FullName = SourceName(Sender)->p_ndi_name;
		// Studio-range white on the left pair, pure red (BT.709) on the right pair.
		const int Width = 4;
		const int Height = 2;
		const uint8_t Row[Width * 2] = {128, 235, 128, 235, 102, 63, 240, 63};
		std::vector<uint8_t> Bytes;
		for (int Line = 0; Line < Height; ++Line)
		{
			Bytes.insert(Bytes.end(), std::begin(Row), std::end(Row));
		}
		// The stride is Width * 2 because UYVY packs two bytes per pixel.
		const NDIlib_video_frame_v2_t Frame = MakeVideoFrame(Width, Height, Ndi::FourCCUyvy, Width * 2, Bytes.data(), 1);
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			NDIlib_recv_instance_t Receiver = CreateReceiver(FullName, Case.Asked);
			NDIlib_video_frame_v2_t Video{};
			ASSERT_EQ(CaptureUntil(Receiver, Ndi::FrameTypeVideo, Video, nullptr, Sender, &Frame), Ndi::FrameTypeVideo);
			EXPECT_EQ(Video.FourCC, Case.Expected);
			if (Case.Expected == Ndi::FourCCUyvy)
			{
				EXPECT_EQ(std::memcmp(Video.p_data, Bytes.data(), Bytes.size()), 0);
			}
			else
			{
				ASSERT_EQ(Video.line_stride_in_bytes, Width * 4);
				const bool bRgb = Case.Expected == Ndi::FourCCRgbx;
				const uint8_t* White = Video.p_data;
				// Offset 3 * 4 is the fourth pixel, in the right pair; pixel 0 is in the white
				// pair.
				const uint8_t* Red = Video.p_data + 3 * 4;
				// The thresholds leave a few levels of rounding in the conversion; alpha must come
				// out fully opaque.
				EXPECT_GE((std::min)({White[0], White[1], White[2]}), 253);
				EXPECT_EQ(White[3], 255);
				// Red is at byte 0 in RGBX and byte 2 in BGRX, blue the other way round.
				EXPECT_GE(Red[bRgb ? 0 : 2], 250);
				EXPECT_LE(Red[1], 4);
				EXPECT_LE(Red[bRgb ? 2 : 0], 4);
				EXPECT_EQ(Red[3], 255);
			}
			Api.RecvFreeVideo(Receiver, &Video);
			Api.RecvDestroy(Receiver);
		}
		Api.SendDestroy(Sender);
	}

	TEST_F(FStandInAsRealRuntimeTest, AspectZeroAndASynthesizedTimecodeAreFilledIn)
	{
		NDIlib_send_instance_t Sender = CreateSender("Filled In");
		NDIlib_recv_instance_t Receiver = CreateReceiver(SourceName(Sender)->p_ndi_name, Ndi::ColorFormatBgrxBgra);
		std::vector<uint8_t> Bytes(32 * 18 * 4, 1);
		NDIlib_video_frame_v2_t Frame = MakeVideoFrame(32, 18, Ndi::FourCCBgra, 0, Bytes.data(), Ndi::SendTimecodeSynthesize);
		// An aspect of 0 asks for one derived from the frame size: 32 / 18, about 1.778.
		Frame.picture_aspect_ratio = 0.0f;
		NDIlib_video_frame_v2_t Video{};
		ASSERT_EQ(CaptureUntil(Receiver, Ndi::FrameTypeVideo, Video, nullptr, Sender, &Frame), Ndi::FrameTypeVideo);
		EXPECT_FLOAT_EQ(Video.picture_aspect_ratio, 32.0f / 18.0f);
		// Now is in 100 ns units since the Unix epoch, the timecode's unit, so 600,000,000 units
		// is 60 s.
		const int64_t Now =
			std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count() / 100;
		EXPECT_NE(Video.timecode, Ndi::SendTimecodeSynthesize);
		EXPECT_LE(std::llabs(Now - Video.timecode), 600'000'000LL) << "the time of the send, within a minute";
		Api.RecvFreeVideo(Receiver, &Video);
		Api.RecvDestroy(Receiver);
		Api.SendDestroy(Sender);
	}

	TEST_F(FStandInAsRealRuntimeTest, MetadataTravelsWithFramesAloneAndAtConnect)
	{
		NDIlib_send_instance_t Sender = CreateSender("Talkative");
		char Product[] = "<ndi_product long_name=\"Test\"/>";
		NDIlib_metadata_frame_t ProductFrame{};
		ProductFrame.p_data = Product;
		// Added before the receiver exists, and expected as the first metadata the receiver gets
		// once it connects.
		AddConnectionMetadata(Sender, &ProductFrame);
		NDIlib_recv_instance_t Receiver = CreateReceiver(SourceName(Sender)->p_ndi_name, Ndi::ColorFormatBgrxBgra);
		NDIlib_video_frame_v2_t Video{};
		NDIlib_metadata_frame_t Metadata{};
		ASSERT_EQ(CaptureUntil(Receiver, Ndi::FrameTypeMetadata, Video, &Metadata), Ndi::FrameTypeMetadata);
		EXPECT_STREQ(Metadata.p_data, Product);
		EXPECT_EQ(Metadata.length, static_cast<int>(std::strlen(Product) + 1)) << "with its NUL, as NDI counts";
		FreeMetadata(Receiver, &Metadata);

		char Alone[] = "<note text=\"alone\"/>";
		NDIlib_metadata_frame_t AloneFrame{};
		AloneFrame.p_data = Alone;
		// A distinct timecode shows that the frame's own timecode is carried through.
		AloneFrame.timecode = 77;
		SendMetadata(Sender, &AloneFrame);
		ASSERT_EQ(CaptureUntil(Receiver, Ndi::FrameTypeMetadata, Video, &Metadata), Ndi::FrameTypeMetadata);
		EXPECT_STREQ(Metadata.p_data, Alone);
		EXPECT_EQ(Metadata.timecode, 77);
		FreeMetadata(Receiver, &Metadata);

		std::vector<uint8_t> Bytes(16 * 16 * 4, 2);
		NDIlib_video_frame_v2_t Frame = MakeVideoFrame(16, 16, Ndi::FourCCBgra, 0, Bytes.data(), 3);
		const std::string WithFrame = "<orvix_frame number=\"3\"/>";
		// Only the pointer is stored, so WithFrame must stay alive while Frame is sent.
		Frame.p_metadata = WithFrame.c_str();
		ASSERT_EQ(CaptureUntil(Receiver, Ndi::FrameTypeVideo, Video, nullptr, Sender, &Frame), Ndi::FrameTypeVideo);
		ASSERT_NE(Video.p_metadata, nullptr);
		EXPECT_EQ(std::string(Video.p_metadata), WithFrame);
		Api.RecvFreeVideo(Receiver, &Video);
		Api.RecvDestroy(Receiver);
		Api.SendDestroy(Sender);
	}

	TEST_F(FStandInAsRealRuntimeTest, TallyTravelsFromReceiverToSender)
	{
		NDIlib_send_instance_t Sender = CreateSender("On Air");
		NDIlib_recv_instance_t Receiver = CreateReceiver(SourceName(Sender)->p_ndi_name, Ndi::ColorFormatBgrxBgra);
		// Tally needs the connection up, so this first waits up to 20 s for it.
		ASSERT_EQ(SendConnections(Sender, 20000), 1);
		// Both flags start true, so the checks below pass only if the call overwrites them.
		NDIlib_tally_t Tally{true, true};
		// With timeout 0 the call returns at once; false means no change, yet the struct is still
		// filled with the current, all-off tally.
		EXPECT_FALSE(SendTally(Sender, &Tally, 0)) << "nothing changed yet";
		EXPECT_FALSE(Tally.on_program);
		EXPECT_FALSE(Tally.on_preview);

		const NDIlib_tally_t OnProgram{true, false};
		EXPECT_TRUE(RecvSetTally(Receiver, &OnProgram));
		// Waits up to 20 s for the receiver's change to reach the sender, then the flags report
		// it.
		EXPECT_TRUE(SendTally(Sender, &Tally, 20000));
		EXPECT_TRUE(Tally.on_program);
		EXPECT_FALSE(Tally.on_preview);
		EXPECT_FALSE(SendTally(Sender, &Tally, 0)) << "no change since the last call";
		EXPECT_TRUE(Tally.on_program);

		Api.RecvDestroy(Receiver);
		EXPECT_TRUE(SendTally(Sender, &Tally, 20000)) << "the receiver went, and its tally with it";
		EXPECT_FALSE(Tally.on_program);
		Api.SendDestroy(Sender);
	}

	TEST_F(FStandInAsRealRuntimeTest, SourcesAreListedWithoutRegardToCase)
	{
		std::vector<NDIlib_send_instance_t> Senders;
		for (const char* Name : {"Bravo", "alpha", "Charlie"})
		{
			Senders.push_back(CreateSender(Name));
		}
		NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
		std::vector<std::string> Listed;
		// Senders are found some time after creation, so the list is rebuilt until all three
		// appear; Listed keeps the last pass.
		EXPECT_TRUE(WaitFor([&] {
			Api.FindWait(Finder, 50);
			uint32_t Count = 0;
			const NDIlib_source_t* Sources = Api.FindGetSources(Finder, &Count);
			Listed.clear();
			for (uint32_t Index = 0; Index < Count; ++Index)
			{
				Listed.push_back(Sources[Index].p_ndi_name);
			}
			return Listed.size() == 3;
		}));
		const std::string Host = NdiStandIn::HostName();
		// The order ignores case, so alpha comes first, though in plain byte order the upper-case
		// names would precede it.
		EXPECT_EQ(Listed, (std::vector<std::string>{Host + " (alpha)", Host + " (Bravo)", Host + " (Charlie)"}));
		Api.FindDestroy(Finder);
		for (NDIlib_send_instance_t Sender : Senders)
		{
			Api.SendDestroy(Sender);
		}
	}

	TEST_F(FStandInAsRealRuntimeTest, AsynchronousSendDelivers)
	{
		NDIlib_send_instance_t Sender = CreateSender("Async");
		NDIlib_recv_instance_t Receiver = CreateReceiver(SourceName(Sender)->p_ndi_name, Ndi::ColorFormatBgrxBgra);
		std::vector<uint8_t> Bytes(16 * 16 * 4, 5);
		const NDIlib_video_frame_v2_t Frame = MakeVideoFrame(16, 16, Ndi::FourCCBgra, 0, Bytes.data(), 11);
		NDIlib_video_frame_v2_t Video{};
		NDIlib_frame_type_e Type = Ndi::FrameTypeNone;
		const auto Deadline = FSteady::now() + std::chrono::seconds(20);
		// Each pass queues the frame and then flushes with a null frame, so the asynchronous send
		// is done with Bytes before the next pass or the end of the test.
		while (Type != Ndi::FrameTypeVideo && FSteady::now() < Deadline)
		{
			SendVideoAsync(Sender, &Frame);
			SendVideoAsync(Sender, nullptr); // NDI's "done with the last frame"
			Type = Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 50);
		}
		ASSERT_EQ(Type, Ndi::FrameTypeVideo);
		EXPECT_EQ(Video.timecode, 11);
		EXPECT_EQ(Video.p_data[0], 5);
		Api.RecvFreeVideo(Receiver, &Video);
		Api.RecvDestroy(Receiver);
		Api.SendDestroy(Sender);
	}

	TEST(StandInMetadataHeaderTest, RefusesWhatItCannotTrust)
	{
		uint8_t Bytes[NdiStandIn::FrameHeaderSize];
		NdiStandIn::FMetadataHeader Decoded;
		std::string Error;
		// A negative timecode and a size of 12 must come back unchanged.
		NdiStandIn::EncodeMetadataHeader(NdiStandIn::FMetadataHeader{-5, 12}, Bytes);
		ASSERT_TRUE(NdiStandIn::IsMetadataHeader(Bytes));
		ASSERT_TRUE(NdiStandIn::DecodeMetadataHeader(Bytes, Decoded, Error)) << Error;
		EXPECT_EQ(Decoded.Timecode, -5);
		EXPECT_EQ(Decoded.Size, 12u);

		// Each case corrupts a single byte of a valid header, at its offset in the encoded layout.
		const struct
		{
			const char* Name;
			size_t Offset;
			uint8_t Value;
		} Cases[] = {
			{"WrongMagic", 0, 0x00},
			{"WrongVersion", 4, 0x09},
			{"OverTheLimit", 18, 0x01}, // 65536 + 12
			{"UnusedByteSet", 40, 0x01},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Re-encoded every pass so only one byte is wrong per case.
			NdiStandIn::EncodeMetadataHeader(NdiStandIn::FMetadataHeader{0, 12}, Bytes);
			Bytes[Case.Offset] = Case.Value;
			Error.clear();
			EXPECT_FALSE(NdiStandIn::DecodeMetadataHeader(Bytes, Decoded, Error));
			EXPECT_FALSE(Error.empty());
		}
		// A video frame header has the same encoded size but must not be taken for metadata.
		NdiStandIn::FFrameHeader Video;
		Video.Width = 16;
		Video.Height = 16;
		Video.FourCC = Ndi::FourCCBgra;
		Video.LineStride = 64;
		Video.DataSize = 64 * 16;
		NdiStandIn::EncodeFrameHeader(Video, Bytes);
		EXPECT_FALSE(NdiStandIn::IsMetadataHeader(Bytes));
		EXPECT_FALSE(NdiStandIn::DecodeMetadataHeader(Bytes, Decoded, Error));
	}
}
