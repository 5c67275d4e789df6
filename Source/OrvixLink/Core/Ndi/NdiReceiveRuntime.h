#pragma once

#include "Core/Ndi/NdiRuntimeLoader.h"
#include "Core/Ndi/OrvixNdiApi.h"

#include <string>

namespace Orvix
{
	// The talent side's one process-wide load of the NDI runtime. Written only under its lock
	// during the first load; ready and failed are final, so readers need no lock afterwards.
	struct FNdiReceiveRuntime
	{
		void* DllHandle = nullptr;
		NDIlib_initialize_fn Initialize = nullptr;
		NDIlib_find_create_v2_fn FindCreateV2 = nullptr;
		NDIlib_find_destroy_fn FindDestroy = nullptr;
		NDIlib_find_wait_for_sources_fn FindWaitForSources = nullptr;
		NDIlib_find_get_current_sources_fn FindGetCurrentSources = nullptr;
		NDIlib_recv_create_v3_fn RecvCreateV3 = nullptr;
		NDIlib_recv_destroy_fn RecvDestroy = nullptr;
		NDIlib_recv_capture_v2_fn RecvCaptureV2 = nullptr;
		NDIlib_recv_free_video_v2_fn RecvFreeVideoV2 = nullptr;
		// Optional: with it a lost source is noticed at once rather than after the silence bound.
		NDIlib_recv_get_no_connections_fn RecvGetNoConnections = nullptr;
		bool bReady = false;
		std::string Error;
	};

	// Loads once per process on first call (any thread); never null.
	FNdiReceiveRuntime& GetNdiReceiveRuntime();

	// The first load's steps (LoadNdiRuntime) on a fresh record, for the library at Path (empty: none found).
	// GetNdiReceiveRuntime runs this once under its lock; tests run it on records of their own.
	void LoadNdiReceiveRuntime(FNdiReceiveRuntime& Record, const std::string& Path);
}
