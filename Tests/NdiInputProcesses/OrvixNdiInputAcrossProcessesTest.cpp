#include "Core/Ndi/OrvixNdiInput.h"

#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Ndi/OrvixNdiApi.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"
#include "NdiStandIn/StandInSystem.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestPattern.h"
#include "Support/NdiTestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

namespace Orvix
{
	namespace
	{
		using FSteady = std::chrono::steady_clock;

		// The stand-in's capture, counting each video frame it hands the receiver by its size,
		// FourCC and stride: a dropped frame is then known to have reached the receiver.
		struct FCaptureCounter
		{
			using FKey = std::tuple<int, int, int, int>;

			static NDIlib_frame_type_e Capture(NDIlib_recv_instance_t Instance, NDIlib_video_frame_v2_t* Video,
				NDIlib_audio_frame_v2_t* Audio, NDIlib_metadata_frame_t* Metadata, uint32_t TimeoutMs)
			{
				const NDIlib_frame_type_e Type = Real(Instance, Video, Audio, Metadata, TimeoutMs);
				if (Type == Ndi::FrameTypeVideo && Video)
				{
					std::lock_guard<std::mutex> Guard(Lock);
					++Seen[{Video->xres, Video->yres, Video->FourCC, Video->line_stride_in_bytes}];
				}
				return Type;
			}

			static int Count(const FKey& Key)
			{
				std::lock_guard<std::mutex> Guard(Lock);
				const auto Found = Seen.find(Key);
				return Found == Seen.end() ? 0 : Found->second;
			}

			static inline NDIlib_recv_capture_v2_fn Real = nullptr;
			static inline std::mutex Lock;
			static inline std::map<FKey, int> Seen;
		};

		// The receiver uses the process-wide load, pointed at the stand-in before its first use;
		// the senders are OrvixNdiTestPeer processes.
		class FOrvixNdiInputAcrossProcessesTest : public testing::Test
		{
		protected:
			void SetUp() override
			{
				Folder = Testing::UseFreshAnnouncementFolder();
				SetProcessEnvironment("ORVIX_NDI_FAIL", "");
				SetProcessEnvironment("NDI_RUNTIME_DIR_V6", Testing::NdiTestRuntimeDir());
			}

			void TearDown() override
			{
				SetProcessEnvironment("ORVIX_NDI_FAIL", "");
				std::error_code Error;
				std::filesystem::remove_all(Folder, Error);
			}

			static bool StartSender(Host::FChildProcess& Peer, const std::string& Name, int Width, int Height, int Stride, int FourCC)
			{
				std::string Error;
				const bool bStarted = Peer.Start(ORVIX_TEST_NDI_PEER,
					{"send", Name, std::to_string(Width), std::to_string(Height), std::to_string(Stride), std::to_string(FourCC), "5",
						"60"},
					Error);
				EXPECT_TRUE(bStarted) << Error;
				return bStarted;
			}

			// The machine part of a source's name differs in case between runtimes.
			static bool WaitForStatus(const FOrvixNdiInput& Input, const std::string& Expected, std::chrono::seconds Bound)
			{
				auto IsExpected = [&] {
					const std::string Status = Input.GetStatus();
					return std::equal(Status.begin(), Status.end(), Expected.begin(), Expected.end(), [](char Left, char Right) {
						return std::tolower(static_cast<unsigned char>(Left)) == std::tolower(static_cast<unsigned char>(Right));
					});
				};
				const auto End = FSteady::now() + Bound;
				while (!IsExpected() && FSteady::now() < End)
				{
					std::this_thread::sleep_for(std::chrono::milliseconds(5));
				}
				return IsExpected();
			}

			std::string Folder;
		};

		struct FFrameCase
		{
			const char* Name;
			int Width;
			int Height;
			NDIlib_FourCC_video_type_e FourCC;
			int StrideExtra;
			bool bPublished;
		};

		// Each packed byte must be the sender's pattern byte at the same row and column (its
		// padding left out); a BGRX frame's alpha is 255. The pattern's frame index is read back
		// from the first byte (7 * 183 = 1 mod 256).
		int64_t CountWrongBytes(const std::vector<uint8_t>& Bytes, const FFrameCase& Case)
		{
			const int64_t FrameIndex = (Bytes[0] * 183) % 256;
			int64_t Wrong = 0;
			for (int Row = 0; Row < Case.Height; ++Row)
			{
				for (int Column = 0; Column < Case.Width * 4; ++Column)
				{
					const bool bAlpha = Column % 4 == 3;
					const uint8_t Expected =
						bAlpha && Case.FourCC == Ndi::FourCCBgrx ? uint8_t{255} : Testing::NdiTestPatternByte(FrameIndex, Row, Column);
					Wrong +=
						Bytes[static_cast<size_t>(Row) * static_cast<size_t>(Case.Width) * 4 + static_cast<size_t>(Column)] != Expected;
				}
			}
			return Wrong;
		}

		TEST_F(FOrvixNdiInputAcrossProcessesTest, PublishesUsableFramesPackedAndDropsTheRest)
		{
			ORVIX_SKIP_UNLESS_NDI_STAND_IN("its frame_check fault hook, and a sending process per case");
			// The stand-in carries frames beyond its own limits only when asked (both processes read
			// the variable), so the rows beyond 7680x4320 and the short stride reach the receiver.
			SetProcessEnvironment("ORVIX_NDI_FAIL", "frame_check");
			FNdiReceiveRuntime Runtime;
			LoadNdiReceiveRuntime(Runtime, FindNdiRuntimeLibrary());
			ASSERT_TRUE(Runtime.bReady) << Runtime.Error;
			FCaptureCounter::Real = Runtime.RecvCaptureV2;
			Runtime.RecvCaptureV2 = &FCaptureCounter::Capture;

			const FFrameCase Cases[] = {
				{"Bgra16x16", 16, 16, Ndi::FourCCBgra, 0, true},
				{"Width15", 15, 16, Ndi::FourCCBgra, 0, false},
				{"Width7681", 7681, 100, Ndi::FourCCBgra, 0, false},
				{"Height4321", 100, 4321, Ndi::FourCCBgra, 0, false},
				{"StridePadded64", 40, 20, Ndi::FourCCBgra, 64, true},
				{"StrideOneByteShort", 40, 20, Ndi::FourCCBgra, -1, false},
				{"BgrxOpaque", 33, 17, Ndi::FourCCBgrx, 12, true},
			};
			constexpr size_t CaseCount = std::size(Cases);
			std::vector<Host::FChildProcess> Senders(CaseCount);
			std::vector<std::unique_ptr<FOrvixNdiInput>> Inputs;
			for (size_t Index = 0; Index < CaseCount; ++Index)
			{
				const FFrameCase& Case = Cases[Index];
				const int Stride = Case.Width * 4 + Case.StrideExtra;
				ASSERT_TRUE(
					StartSender(Senders[Index], std::string("Input Check ") + Case.Name, Case.Width, Case.Height, Stride, Case.FourCC));
				Inputs.push_back(std::make_unique<FOrvixNdiInput>(std::string("(Input Check ") + Case.Name + ")", Runtime));
			}

			const std::string Host = NdiStandIn::HostName();
			for (size_t Index = 0; Index < CaseCount; ++Index)
			{
				const FFrameCase& Case = Cases[Index];
				SCOPED_TRACE(Case.Name);
				const std::string Connected = "Connected to " + Host + " (Input Check " + Case.Name + ")";
				ASSERT_TRUE(WaitForStatus(*Inputs[Index], Connected, std::chrono::seconds(15))) << Inputs[Index]->GetStatus();
			}

			// Waits until every usable source was published and every unusable one reached the
			// receiver several times: its frames were dropped by the receiver, not lost on the way.
			auto SeenByReceiver = [&](const FFrameCase& Case) {
				return FCaptureCounter::Count({Case.Width, Case.Height, Case.FourCC, Case.Width * 4 + Case.StrideExtra});
			};
			const auto End = FSteady::now() + std::chrono::seconds(30);
			std::vector<FOrvixFrameBytes> Frames(CaseCount);
			std::vector<int32_t> Widths(CaseCount, 0);
			std::vector<int32_t> Heights(CaseCount, 0);
			for (bool bWaiting = true; bWaiting && FSteady::now() < End;)
			{
				bWaiting = false;
				for (size_t Index = 0; Index < CaseCount; ++Index)
				{
					if (Cases[Index].bPublished && Widths[Index] == 0)
					{
						bWaiting |= !Inputs[Index]->Fetch(Frames[Index], Widths[Index], Heights[Index]);
					}
					bWaiting |= !Cases[Index].bPublished && SeenByReceiver(Cases[Index]) < 3;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}

			for (size_t Index = 0; Index < CaseCount; ++Index)
			{
				const FFrameCase& Case = Cases[Index];
				SCOPED_TRACE(Case.Name);
				if (!Case.bPublished)
				{
					EXPECT_GE(SeenByReceiver(Case), 3);
					FOrvixFrameBytes Bytes;
					int32_t Width = 0;
					int32_t Height = 0;
					EXPECT_FALSE(Inputs[Index]->Fetch(Bytes, Width, Height));
					EXPECT_EQ(Inputs[Index]->SecondsSinceFrame(), 1000000000.0);
					continue;
				}
				ASSERT_EQ(Widths[Index], Case.Width);
				ASSERT_EQ(Heights[Index], Case.Height);
				ASSERT_EQ(Frames[Index]->size(), static_cast<size_t>(Case.Width) * static_cast<size_t>(Case.Height) * 4);
				EXPECT_EQ(CountWrongBytes(*Frames[Index], Case), 0);
			}
			// The receivers go first: they call the counter.
			Inputs.clear();
		}

		TEST_F(FOrvixNdiInputAcrossProcessesTest, ALostSenderSendsTheReceiverBackToWaitingAndItsReturnIsShown)
		{
			Host::FChildProcess Sender;
			ASSERT_TRUE(StartSender(Sender, "Orvix Talent 3", 32, 32, 128, Ndi::FourCCBgra));
			FOrvixNdiInput Input("(Orvix Talent 3)");
			ASSERT_TRUE(WaitForStatus(Input, "Connected to " + NdiStandIn::HostName() + " (Orvix Talent 3)", std::chrono::seconds(15)))
				<< Input.GetStatus();
			// Killed, as a crash would end the host: the connection errors and the source goes.
			Sender.Kill();
			EXPECT_TRUE(WaitForStatus(Input, "Waiting for the NDI source (Orvix Talent 3)", std::chrono::seconds(15))) << Input.GetStatus();

			// The host starts again: the same receiver finds the source and shows its frames.
			FOrvixFrameBytes Bytes;
			int32_t Width = 0;
			int32_t Height = 0;
			Input.Fetch(Bytes, Width, Height); // one from before the loss, if still unread
			Width = 0;
			Height = 0;
			Host::FChildProcess Again;
			ASSERT_TRUE(StartSender(Again, "Orvix Talent 3", 32, 32, 128, Ndi::FourCCBgra));
			EXPECT_TRUE(WaitForStatus(Input, "Connected to " + NdiStandIn::HostName() + " (Orvix Talent 3)", std::chrono::seconds(20)))
				<< Input.GetStatus();
			const auto End = FSteady::now() + std::chrono::seconds(20);
			while (!Input.Fetch(Bytes, Width, Height) && FSteady::now() < End)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			EXPECT_EQ(Width, 32);
			EXPECT_EQ(Height, 32);
		}
	}
}
