/*
 * Loads an NDI runtime library from a path and fills a send-side or receive-side record with its
 * entry points. Load opens the library and LookUpAll resolves the required entries, then the
 * optional ones. NDIlib_initialize runs only when every required entry is found. The receive form
 * also stores the handle in the record, and NdiRuntimeLoadErrorText maps the outcome to the
 * message shown to the user.
 */
#include "Core/Ndi/NdiRuntimeLoader.h"

#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/DynamicLibrary.h"
#include "Core/Platform/StringFormat.h"

namespace Orvix
{
	namespace
	{
		template <typename FunctionType>
		bool LookUp(void* Handle, const char* Name, FunctionType& OutEntry)
		{
			// The export is cast to the function-pointer type of the field it fills; the return
			// value says whether it was found.
			OutEntry = reinterpret_cast<FunctionType>(FDynamicLibrary::GetExport(Handle, Name));
			return OutEntry != nullptr;
		}

		// A runtime without the optional entries still sends.
		bool LookUpOptional(void* Handle, FNdiSendFunctions& Out)
		{
			// The optional results are ignored; returning true leaves the '&' chain in LookUpAll
			// unaffected.
			LookUp(Handle, "NDIlib_send_get_no_connections", Out.SendGetNoConnections);
			LookUp(Handle, "NDIlib_send_get_tally", Out.SendGetTally);
			LookUp(Handle, "NDIlib_send_add_connection_metadata", Out.SendAddConnectionMetadata);
			return true;
		}

		bool LookUpAll(void* Handle, FNdiSendFunctions& Out)
		{
			// Non-short-circuit '&': every entry is looked up, whatever is missing.
			return LookUp(Handle, "NDIlib_initialize", Out.Initialize) & LookUp(Handle, "NDIlib_send_create", Out.SendCreate) &
				LookUp(Handle, "NDIlib_send_destroy", Out.SendDestroy) & LookUp(Handle, "NDIlib_send_send_video_v2", Out.SendVideoV2) &
				LookUpOptional(Handle, Out);
		}

		// A runtime without the optional entries still receives.
		bool LookUpOptional(void* Handle, FNdiReceiveRuntime& Out)
		{
			LookUp(Handle, "NDIlib_recv_get_no_connections", Out.RecvGetNoConnections);
			return true;
		}

		bool LookUpAll(void* Handle, FNdiReceiveRuntime& Out)
		{
			// If, for example, RecvDestroy is missing, the entries after it are still looked up,
			// and the result is false, which gives NotStarted.
			return LookUp(Handle, "NDIlib_initialize", Out.Initialize) & LookUp(Handle, "NDIlib_find_create_v2", Out.FindCreateV2) &
				LookUp(Handle, "NDIlib_find_destroy", Out.FindDestroy) &
				LookUp(Handle, "NDIlib_find_wait_for_sources", Out.FindWaitForSources) &
				LookUp(Handle, "NDIlib_find_get_current_sources", Out.FindGetCurrentSources) &
				LookUp(Handle, "NDIlib_recv_create_v3", Out.RecvCreateV3) & LookUp(Handle, "NDIlib_recv_destroy", Out.RecvDestroy) &
				LookUp(Handle, "NDIlib_recv_capture_v2", Out.RecvCaptureV2) &
				LookUp(Handle, "NDIlib_recv_free_video_v2", Out.RecvFreeVideoV2) & LookUpOptional(Handle, Out);
		}

		template <typename RecordType>
		FNdiRuntimeLoad Load(const std::string& Path, RecordType& Record)
		{
			FNdiRuntimeLoad Outcome;
			Outcome.Path = Path;
			// With an empty path the Result stays at its default of NotFound and the handle stays
			// null.
			if (Path.empty())
			{
				return Outcome;
			}
			// When the load fails, SystemReason receives the system's reason.
			Outcome.Handle = FDynamicLibrary::Load(Path, Outcome.SystemReason);
			if (Outcome.Handle == nullptr)
			{
				Outcome.Result = ENdiRuntimeLoadResult::NotLoaded;
				return Outcome;
			}
			const bool bAllFound = LookUpAll(Outcome.Handle, Record);
			// '&&' short-circuits, so Initialize is called through the record only when every
			// required entry was found.
			Outcome.Result = bAllFound && Record.Initialize() ? ENdiRuntimeLoadResult::Started : ENdiRuntimeLoadResult::NotStarted;
			return Outcome;
		}
	}

	FNdiRuntimeLoad LoadNdiRuntime(const std::string& Path, FNdiSendFunctions& OutFunctions)
	{
		return Load(Path, OutFunctions);
	}

	FNdiRuntimeLoad LoadNdiRuntime(const std::string& Path, FNdiReceiveRuntime& OutRecord)
	{
		FNdiRuntimeLoad Outcome = Load(Path, OutRecord);
		// The handle is stored even for NotStarted; it is null when the library did not load.
		OutRecord.DllHandle = Outcome.Handle;
		return Outcome;
	}

	std::string NdiRuntimeLoadErrorText(const FNdiRuntimeLoad& Load)
	{
		switch (Load.Result)
		{
		// NotStarted, and any value outside the four listed, falls through to the start-failed
		// text.
		case ENdiRuntimeLoadResult::Started:
			return std::string();
		case ENdiRuntimeLoadResult::NotFound:
			return NdiRuntimeNotFoundText();
		case ENdiRuntimeLoadResult::NotLoaded:
			return Printf("Could not load %s", Load.Path.c_str());
		case ENdiRuntimeLoadResult::NotStarted:
			break;
		}
		return NdiRuntimeStartFailedText();
	}

	const std::string& NdiRuntimeStartFailedText()
	{
		static const std::string Text = "The NDI runtime could not start (old version? install NDI Tools 6)";
		return Text;
	}
}
