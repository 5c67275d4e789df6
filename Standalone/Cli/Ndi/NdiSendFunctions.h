#pragma once

#include "Core/Ndi/OrvixNdiApi.h"

#include <string>

namespace Orvix::Cli
{
	// The four send functions of whichever NDI runtime the search finds, for the tools that
	// send test pictures. Independent of the plugin's picture sender.
	struct FNdiSendFunctions
	{
		NDIlib_initialize_fn Initialize = nullptr;
		NDIlib_send_create_fn SendCreate = nullptr;
		NDIlib_send_send_video_v2_fn SendVideoV2 = nullptr;
		NDIlib_send_destroy_fn SendDestroy = nullptr;
	};

	// Finds, loads and initialises the runtime. False with a reason in OutError.
	bool LoadNdiSendFunctions(FNdiSendFunctions& OutFunctions, std::string& OutError);
}
