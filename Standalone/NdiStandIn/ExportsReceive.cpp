// Discovery and receiving: left out of the send-only build, which stands for a runtime
// that can send but that the talent side cannot start.
#include "Core/Ndi/OrvixNdiApi.h"
#include "NdiStandIn/StandInDiagnostics.h"
#include "NdiStandIn/StandInFinder.h"
#include "NdiStandIn/StandInReceiver.h"

#include <string>

using namespace Orvix::NdiStandIn;

extern "C"
{
	ORVIX_NDI_EXPORT NDIlib_find_instance_t NDIlib_find_create_v2(const NDIlib_find_create_t* Settings)
	{
		// Every setting is ignored: the real runtime lists this machine's sources even with
		// show_local_sources false, and every stand-in source is on this machine.
		(void)Settings;
		// When the find_create failure is injected, the caller gets null, as when a create fails.
		return IsFailureInjected("find_create") ? nullptr : new FStandInFinder();
	}

	ORVIX_NDI_EXPORT void NDIlib_find_destroy(NDIlib_find_instance_t Instance)
	{
		// Deleting a null pointer does nothing, so a null instance is accepted.
		delete static_cast<FStandInFinder*>(Instance);
	}

	ORVIX_NDI_EXPORT bool NDIlib_find_wait_for_sources(NDIlib_find_instance_t Instance, uint32_t TimeoutMs)
	{
		// A null instance returns false without waiting.
		return Instance && static_cast<FStandInFinder*>(Instance)->WaitForSources(TimeoutMs);
	}

	ORVIX_NDI_EXPORT const NDIlib_source_t* NDIlib_find_get_current_sources(NDIlib_find_instance_t Instance, uint32_t* Count)
	{
		uint32_t Found = 0;
		// For a null instance Found stays zero, so Count reads 0 and the result is null. A null
		// Count is accepted.
		const NDIlib_source_t* Sources = Instance ? static_cast<FStandInFinder*>(Instance)->GetCurrentSources(Found) : nullptr;
		if (Count)
		{
			*Count = Found;
		}
		return Sources;
	}

	ORVIX_NDI_EXPORT NDIlib_recv_instance_t NDIlib_recv_create_v3(const NDIlib_recv_create_v3_t* Settings)
	{
		// Unlike the finder, a receiver needs Settings, and a null Settings gives null just as the
		// injected failure does.
		if (IsFailureInjected("recv_create") || !Settings)
		{
			return nullptr;
		}
		std::string Error;
		std::unique_ptr<FStandInReceiver> Receiver = FStandInReceiver::Create(*Settings, Error);
		if (!Receiver)
		{
			// The reason goes to ReportOnce, and the caller sees only null.
			ReportOnce("cannot create a receiver: " + Error);
			return nullptr;
		}
		// Ownership passes to the caller, and NDIlib_recv_destroy deletes it.
		return Receiver.release();
	}

	ORVIX_NDI_EXPORT void NDIlib_recv_destroy(NDIlib_recv_instance_t Instance)
	{
		delete static_cast<FStandInReceiver*>(Instance);
	}

	ORVIX_NDI_EXPORT NDIlib_frame_type_e NDIlib_recv_capture_v2(NDIlib_recv_instance_t Instance, NDIlib_video_frame_v2_t* Video,
		NDIlib_audio_frame_v2_t* /*Audio*/, NDIlib_metadata_frame_t* Metadata, uint32_t TimeoutMs)
	{
		// The stand-in carries video and metadata: audio never arrives.
		return Instance ? static_cast<FStandInReceiver*>(Instance)->Capture(Video, Metadata, TimeoutMs) : Orvix::Ndi::FrameTypeError;
	}

	ORVIX_NDI_EXPORT int NDIlib_recv_get_no_connections(NDIlib_recv_instance_t Instance)
	{
		// A null instance reports zero connections.
		return Instance ? static_cast<FStandInReceiver*>(Instance)->ConnectionCount() : 0;
	}

	ORVIX_NDI_EXPORT bool NDIlib_recv_set_tally(NDIlib_recv_instance_t Instance, const NDIlib_tally_t* Tally)
	{
		if (!Instance || !Tally)
		{
			return false;
		}
		// Any non-null instance and tally pair returns true, since nothing reports whether the
		// receiver took the tally.
		static_cast<FStandInReceiver*>(Instance)->SetTally(*Tally);
		return true;
	}

	ORVIX_NDI_EXPORT void NDIlib_recv_free_video_v2(NDIlib_recv_instance_t Instance, const NDIlib_video_frame_v2_t* Video)
	{
		if (Instance && Video)
		{
			// Frames go back to the receiver that captured them. A null instance or frame is
			// ignored.
			static_cast<FStandInReceiver*>(Instance)->FreeVideo(*Video);
		}
	}

	// Capture never fills an audio frame, so there is nothing to free.
	ORVIX_NDI_EXPORT void NDIlib_recv_free_audio_v2(NDIlib_recv_instance_t /*Instance*/, const NDIlib_audio_frame_v2_t* /*Audio*/)
	{
	}

	ORVIX_NDI_EXPORT void NDIlib_recv_free_metadata(NDIlib_recv_instance_t Instance, const NDIlib_metadata_frame_t* Metadata)
	{
		if (Instance && Metadata)
		{
			// Metadata goes back to the receiver that captured it. A null instance or frame is
			// ignored.
			static_cast<FStandInReceiver*>(Instance)->FreeMetadata(*Metadata);
		}
	}
}
