/*
 * Runs the first NDI runtime load into one static record under a lock and returns that same record
 * on every call. Once the record is ready or holds an error, it is not loaded again.
 */
#include "Core/Ndi/NdiReceiveRuntime.h"

#include "Core/Ndi/NdiRuntimeSearch.h"

#include <mutex>

namespace Orvix
{
	void LoadNdiReceiveRuntime(FNdiReceiveRuntime& Record, const std::string& Path)
	{
		const FNdiRuntimeLoad Load = LoadNdiRuntime(Path, Record);
		// Every result other than Started gives a non-empty Error, so after one load either bReady
		// is true or Error is set.
		Record.bReady = Load.Result == ENdiRuntimeLoadResult::Started;
		Record.Error = NdiRuntimeLoadErrorText(Load);
	}

	FNdiReceiveRuntime& GetNdiReceiveRuntime()
	{
		// Function-local statics: created once, thread-safely, on first use.
		static std::mutex LoadLock;
		static FNdiReceiveRuntime Record;
		std::lock_guard<std::mutex> Guard(LoadLock);
		// A failed load leaves Error set, so a failure is final: later calls return it without
		// searching again.
		if (!Record.bReady && Record.Error.empty())
		{
			LoadNdiReceiveRuntime(Record, FindNdiRuntimeLibrary());
		}
		return Record;
	}
}
