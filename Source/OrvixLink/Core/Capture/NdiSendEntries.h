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
	};
}
