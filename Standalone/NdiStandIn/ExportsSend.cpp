// The entry points every build of the stand-in exports: start-up and sending.
// ORVIX_NDI_EXPORT comes from CMake (dllexport on Windows, default visibility elsewhere).
#include "Core/Ndi/OrvixNdiApi.h"
#include "NdiStandIn/StandInDiagnostics.h"
#include "NdiStandIn/StandInSender.h"

#include <atomic>
#include <string>

using namespace Orvix::NdiStandIn;

namespace
{
	std::atomic<int> InitializeCalls = 0;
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

	ORVIX_NDI_EXPORT int NDIlib_send_get_no_connections(NDIlib_send_instance_t Instance, uint32_t TimeoutMs)
	{
		return Instance ? static_cast<FStandInSender*>(Instance)->ConnectionCount(TimeoutMs) : 0;
	}
}
