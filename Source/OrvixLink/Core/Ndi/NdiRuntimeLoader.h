#pragma once

#include "Core/Ndi/OrvixNdiApi.h"

#include <string>

namespace Orvix
{
	struct FNdiReceiveRuntime;

	// The four entries the picture side needs.
	struct FNdiSendFunctions
	{
		NDIlib_initialize_fn Initialize = nullptr;
		NDIlib_send_create_fn SendCreate = nullptr;
		NDIlib_send_destroy_fn SendDestroy = nullptr;
		NDIlib_send_send_video_v2_fn SendVideoV2 = nullptr;
		// Optional: a runtime without them still sends.
		NDIlib_send_get_no_connections_fn SendGetNoConnections = nullptr;
		NDIlib_send_get_tally_fn SendGetTally = nullptr;
		NDIlib_send_add_connection_metadata_fn SendAddConnectionMetadata = nullptr;
	};

	enum class ENdiRuntimeLoadResult
	{
		Started,
		NotFound, // the search found no library
		NotLoaded, // the system could not load it
		NotStarted, // an entry is missing, or NDIlib_initialize said no
	};

	// What one load did. The handle is never released: the runtime stays for the process.
	struct FNdiRuntimeLoad
	{
		ENdiRuntimeLoadResult Result = ENdiRuntimeLoadResult::NotFound;
		std::string Path;
		void* Handle = nullptr;
		// The system's reason when the library did not load.
		std::string SystemReason;
	};

	// The one way the runtime at Path (empty: none found) is loaded: by full path, its own folder
	// searched for the libraries it depends on; every entry looked up before any is tested;
	// NDIlib_initialize called only when all are there. Entries found stay in the record even
	// when the load fails. The receive form sets DllHandle and leaves bReady and Error alone.
	FNdiRuntimeLoad LoadNdiRuntime(const std::string& Path, FNdiSendFunctions& OutFunctions);
	FNdiRuntimeLoad LoadNdiRuntime(const std::string& Path, FNdiReceiveRuntime& OutRecord);

	// Empty for a started load, else "NDI runtime not found: ...", "Could not load <path>" or
	// "The NDI runtime could not start (old version? install NDI Tools 6)".
	std::string NdiRuntimeLoadErrorText(const FNdiRuntimeLoad& Load);

	// "The NDI runtime could not start (old version? install NDI Tools 6)"
	const std::string& NdiRuntimeStartFailedText();
}
