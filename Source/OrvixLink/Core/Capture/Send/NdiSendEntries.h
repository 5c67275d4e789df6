#pragma once

#include "Core/Ndi/OrvixNdiApi.h"

namespace Orvix
{
	// The NDI entries the picture sender calls, as a successful runtime load leaves them: the
	// library loaded and NDIlib_initialize already run. Given to a sender that must not load a
	// runtime of its own (tests, tools).
	struct FOrvixNdiSendEntries
	{
		void* LibraryHandle = nullptr;
		NDIlib_initialize_fn Initialize = nullptr;
		NDIlib_send_create_fn SendCreate = nullptr;
		NDIlib_send_destroy_fn SendDestroy = nullptr;
		NDIlib_send_send_video_v2_fn SendVideoV2 = nullptr;
		// Optional: without them the receivers and tally stay unknown and no product is named.
		NDIlib_send_get_no_connections_fn SendGetNoConnections = nullptr;
		NDIlib_send_get_tally_fn SendGetTally = nullptr;
		NDIlib_send_add_connection_metadata_fn SendAddConnectionMetadata = nullptr;
	};
}
