// The entry points every build of the stand-in exports: start-up and sending.
// ORVIX_NDI_EXPORT comes from CMake (dllexport on Windows, default visibility elsewhere).
#include "Core/Ndi/OrvixNdiApi.h"
#include "NdiStandIn/StandInDiagnostics.h"
#include "NdiStandIn/StandInSender.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace Orvix::NdiStandIn;

namespace
{
	std::atomic<int> InitializeCalls = 0;
	std::atomic<bool> bHoldSendDestroy = false;
	std::atomic<int> SendDestroysHeld = 0;
	// A held destroy gives up holding after this, so a forgotten hold cannot hang a test run.
	constexpr auto LongestHold = std::chrono::seconds(60);
}

extern "C"
{
	ORVIX_NDI_EXPORT bool NDIlib_initialize(void)
	{
		InitializeCalls.fetch_add(1);
		return !IsFailureInjected("initialize");
	}

	// Not NDI's: how often NDIlib_initialize ran in this process, so tests see a loader that
	// initialises a runtime it cannot use, or loads twice.
	ORVIX_NDI_EXPORT int OrvixNdiStandInInitializeCalls(void)
	{
		return InitializeCalls.load();
	}

	// Not NDI's: while held, NDIlib_send_destroy blocks (as the real runtime's can under Wine),
	// so tests see what a caller does with a destroy that does not return.
	ORVIX_NDI_EXPORT void OrvixNdiStandInHoldSendDestroy(bool bHold)
	{
		bHoldSendDestroy = bHold;
	}

	// Not NDI's: destroys that are blocked by the hold right now.
	ORVIX_NDI_EXPORT int OrvixNdiStandInSendDestroysHeld(void)
	{
		return SendDestroysHeld.load();
	}

	ORVIX_NDI_EXPORT void NDIlib_destroy(void)
	{
	}

	ORVIX_NDI_EXPORT const char* NDIlib_version(void)
	{
		return "Orvix NDI stand-in 1.0";
	}

	ORVIX_NDI_EXPORT bool NDIlib_is_supported_CPU(void)
	{
		return true;
	}

	ORVIX_NDI_EXPORT NDIlib_send_instance_t NDIlib_send_create(const NDIlib_send_create_t* Settings)
	{
		if (IsFailureInjected("send_create"))
		{
			return nullptr;
		}
		std::string Error;
		std::unique_ptr<FStandInSender> Sender =
			FStandInSender::Create(Settings && Settings->p_ndi_name ? Settings->p_ndi_name : "", Error);
		if (!Sender)
		{
			ReportOnce("cannot create a sender: " + Error);
			return nullptr;
		}
		return Sender.release();
	}

	ORVIX_NDI_EXPORT void NDIlib_send_destroy(NDIlib_send_instance_t Instance)
	{
		if (bHoldSendDestroy)
		{
			SendDestroysHeld.fetch_add(1);
			const auto GiveUp = std::chrono::steady_clock::now() + LongestHold;
			while (bHoldSendDestroy && std::chrono::steady_clock::now() < GiveUp)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			SendDestroysHeld.fetch_sub(1);
		}
		delete static_cast<FStandInSender*>(Instance);
	}

	ORVIX_NDI_EXPORT void NDIlib_send_send_video_v2(NDIlib_send_instance_t Instance, const NDIlib_video_frame_v2_t* Frame)
	{
		if (!Instance || !Frame)
		{
			return;
		}
		FStandInSender& Sender = *static_cast<FStandInSender*>(Instance);
		std::string Error;
		if (!Sender.SendVideo(*Frame, Error))
		{
			ReportOnce("'" + Sender.FullName() + "' dropped a frame: " + Error);
		}
	}

	// The stand-in copies every frame before returning, so the asynchronous form is the
	// synchronous one; a null frame (NDI's "wait for the last one") has nothing to wait for.
	ORVIX_NDI_EXPORT void NDIlib_send_send_video_async_v2(NDIlib_send_instance_t Instance, const NDIlib_video_frame_v2_t* Frame)
	{
		NDIlib_send_send_video_v2(Instance, Frame);
	}

	ORVIX_NDI_EXPORT void NDIlib_send_send_metadata(NDIlib_send_instance_t Instance, const NDIlib_metadata_frame_t* Frame)
	{
		if (!Instance || !Frame)
		{
			return;
		}
		FStandInSender& Sender = *static_cast<FStandInSender*>(Instance);
		std::string Error;
		if (!Sender.SendMetadata(*Frame, Error))
		{
			ReportOnce("'" + Sender.FullName() + "' dropped metadata: " + Error);
		}
	}

	ORVIX_NDI_EXPORT void NDIlib_send_add_connection_metadata(NDIlib_send_instance_t Instance, const NDIlib_metadata_frame_t* Frame)
	{
		if (!Instance || !Frame)
		{
			return;
		}
		FStandInSender& Sender = *static_cast<FStandInSender*>(Instance);
		std::string Error;
		if (!Sender.AddConnectionMetadata(*Frame, Error))
		{
			ReportOnce("'" + Sender.FullName() + "' refused connection metadata: " + Error);
		}
	}

	ORVIX_NDI_EXPORT void NDIlib_send_clear_connection_metadata(NDIlib_send_instance_t Instance)
	{
		if (Instance)
		{
			static_cast<FStandInSender*>(Instance)->ClearConnectionMetadata();
		}
	}

	ORVIX_NDI_EXPORT int NDIlib_send_get_no_connections(NDIlib_send_instance_t Instance, uint32_t TimeoutMs)
	{
		return Instance ? static_cast<FStandInSender*>(Instance)->ConnectionCount(TimeoutMs) : 0;
	}

	ORVIX_NDI_EXPORT bool NDIlib_send_get_tally(NDIlib_send_instance_t Instance, NDIlib_tally_t* Tally, uint32_t TimeoutMs)
	{
		NDIlib_tally_t Current{};
		const bool bChanged = Instance && static_cast<FStandInSender*>(Instance)->GetTally(Current, TimeoutMs);
		if (Tally)
		{
			*Tally = Current;
		}
		return bChanged;
	}

	ORVIX_NDI_EXPORT const NDIlib_source_t* NDIlib_send_get_source_name(NDIlib_send_instance_t Instance)
	{
		return Instance ? &static_cast<FStandInSender*>(Instance)->SourceRecord() : nullptr;
	}
}
