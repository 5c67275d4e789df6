#include "Core/Ndi/OrvixNdiInput.h"

#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiVideoFrameRepack.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/ThreadName.h"

#include <algorithm>
#include <chrono>

namespace Orvix
{
	namespace
	{
		constexpr uint32_t SourceWaitMilliseconds = 500;
		constexpr uint32_t CaptureTimeoutMilliseconds = 100;
		constexpr uint32_t MaxSourcesLookedAt = 256;
		constexpr double FinderRetrySeconds = 1.0;
		constexpr double SilenceSeconds = 4.0;
		constexpr double NeverSeconds = 1000000000.0;
		constexpr int32_t MinFetchSide = 16;
	}

	FOrvixNdiInput::FOrvixNdiInput(const std::string& InSourceName) : SourceName(InSourceName), RuntimeOverride(nullptr)
	{
		Thread = std::thread(&FOrvixNdiInput::Run, this);
	}

	FOrvixNdiInput::FOrvixNdiInput(const std::string& InSourceName, const FNdiReceiveRuntime& InRuntime)
		: SourceName(InSourceName), RuntimeOverride(&InRuntime)
	{
		Thread = std::thread(&FOrvixNdiInput::Run, this);
	}

	FOrvixNdiInput::~FOrvixNdiInput()
	{
		bStopRequested.exchange(true);
		if (Thread.joinable())
		{
			Thread.join();
		}
	}

	bool FOrvixNdiInput::Fetch(std::vector<uint8_t>& OutBytes, int32_t& OutWidth, int32_t& OutHeight)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		if (!bNewFrame || FrameWidth < MinFetchSide || FrameHeight < MinFetchSide)
		{
			return false;
		}
		OutBytes = FrameBytes;
		OutWidth = FrameWidth;
		OutHeight = FrameHeight;
		bNewFrame = false;
		return true;
	}

	double FOrvixNdiInput::SecondsSinceFrame() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		return LastFrameTime > 0.0 ? FClock::Seconds() - LastFrameTime : NeverSeconds;
	}

	std::string FOrvixNdiInput::GetStatus() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		return Status;
	}

	void FOrvixNdiInput::Stop()
	{
		bStopRequested.exchange(true);
	}

	void FOrvixNdiInput::SetStatus(const std::string& NewStatus)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		Status = NewStatus;
	}

	void FOrvixNdiInput::Publish(std::vector<uint8_t>& WorkBuffer, int32_t Width, int32_t Height, double Now)
	{
		// A swap keeps the game thread's wait constant; the old slot becomes the next work buffer.
		std::lock_guard<std::mutex> Guard(Lock);
		FrameBytes.swap(WorkBuffer);
		FrameWidth = Width;
		FrameHeight = Height;
		bNewFrame = true;
		LastFrameTime = Now;
	}

	void FOrvixNdiInput::SleepUnlessStopped(double Seconds) const
	{
		// Slept in slices so that a stop request ends the wait within a slice.
		constexpr auto Slice = std::chrono::milliseconds(50);
		const auto End = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
		while (!bStopRequested.load() && std::chrono::steady_clock::now() < End)
		{
			std::this_thread::sleep_for(Slice);
		}
	}

	void FOrvixNdiInput::Run()
	{
		SetCurrentThreadName("OrvixNdiInput");

		const FNdiReceiveRuntime& Runtime = RuntimeOverride ? *RuntimeOverride : GetNdiReceiveRuntime();
		if (!Runtime.bReady)
		{
			SetStatus(Runtime.Error);
			return;
		}

		NDIlib_find_instance_t Finder = nullptr;
		NDIlib_recv_instance_t Receiver = nullptr;
		std::vector<uint8_t> WorkBuffer;
		double LastGoodTime = 0.0;

		while (!bStopRequested.load())
		{
			if (!Receiver)
			{
				if (!Finder)
				{
					NDIlib_find_create_t FindSettings{};
					FindSettings.show_local_sources = true;
					FindSettings.p_groups = nullptr;
					FindSettings.p_extra_ips = nullptr;
					Finder = Runtime.FindCreateV2(&FindSettings);
					if (!Finder)
					{
						SetStatus("NDI could not look for sources");
						SleepUnlessStopped(FinderRetrySeconds);
						continue;
					}
				}

				Runtime.FindWaitForSources(Finder, SourceWaitMilliseconds);
				uint32_t SourceCount = 0;
				const NDIlib_source_t* Sources = Runtime.FindGetCurrentSources(Finder, &SourceCount);
				const uint32_t Looked = Sources ? (std::min)(SourceCount, MaxSourcesLookedAt) : 0;
				for (uint32_t Index = 0; Index < Looked; ++Index)
				{
					const NDIlib_source_t& Source = Sources[Index];
					const std::string FullName = Source.p_ndi_name ? Source.p_ndi_name : "";
					if (!NdiSourceNameEndsWith(FullName, SourceName))
					{
						continue;
					}
					NDIlib_recv_create_v3_t ReceiveSettings{};
					ReceiveSettings.source_to_connect_to = Source;
					ReceiveSettings.color_format = Ndi::ColorFormatBgrxBgra;
					ReceiveSettings.bandwidth = Ndi::BandwidthHighest;
					ReceiveSettings.allow_video_fields = false;
					ReceiveSettings.p_ndi_recv_name = "Orvix Link";
					Receiver = Runtime.RecvCreateV3(&ReceiveSettings);
					if (Receiver)
					{
						SetStatus(Printf("Connected to %s", FullName.c_str()));
						LastGoodTime = FClock::Seconds();
					}
					// Only the first match is tried in a pass, even when it fails.
					break;
				}
				if (!Receiver)
				{
					SetStatus(Printf("Waiting for the NDI source %s", SourceName.c_str()));
					continue;
				}
			}

			NDIlib_video_frame_v2_t Video{};
			const NDIlib_frame_type_e FrameType = Runtime.RecvCaptureV2(Receiver, &Video, nullptr, nullptr, CaptureTimeoutMilliseconds);
			const double Now = FClock::Seconds();
			if (FrameType == Ndi::FrameTypeError)
			{
				Runtime.RecvDestroy(Receiver);
				Receiver = nullptr;
				continue;
			}
			if (FrameType == Ndi::FrameTypeVideo)
			{
				if (IsUsableNdiVideoFrame(Video))
				{
					RepackNdiVideoFrame(Video, WorkBuffer);
					Publish(WorkBuffer, Video.xres, Video.yres, Now);
					LastGoodTime = Now;
				}
				Runtime.RecvFreeVideoV2(Receiver, &Video);
			}
			if (Now - LastGoodTime > SilenceSeconds)
			{
				Runtime.RecvDestroy(Receiver);
				Receiver = nullptr;
			}
		}

		if (Receiver)
		{
			Runtime.RecvDestroy(Receiver);
		}
		if (Finder)
		{
			Runtime.FindDestroy(Finder);
		}
	}
}
