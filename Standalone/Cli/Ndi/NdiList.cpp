/*
 * Watches the network for NDI sources for a set time and reports each one that appears or
 * disappears, as text or as JSON lines. RunNdiList parses the options, picks the runtime through
 * ChooseNdiRuntime, creates a finder and polls it in waits of at most 500 ms. After each wait,
 * CurrentSources copies the finder's list into a map from name to address. That map is compared
 * with the previous one in Known, so PrintChange reports each new name as found and each missing
 * name as gone. The finder is destroyed after the loop, and text mode ends with the number of
 * sources still known.
 */
#include "Cli/Ndi/NdiCommand.h"

#include "Cli/JsonLine.h"
#include "Cli/Ndi/NdiRuntimeChoice.h"
#include "Cli/ParseOptions.h"
#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Platform/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		struct FNdiListOptions
		{
			// Watch time in seconds, kept between 0.1 and 3600 by the option check; ParseOptions
			// also refuses values that are not finite.
			double Seconds = 3.0;
			bool bJson = false;
		};

		using FSourceMap = std::map<std::string, std::string>; // full name -> address

		// Copies the finder's current list into a map keyed by source name. Entries without a name
		// are dropped, and a missing address becomes an empty string. If a name repeats, the last
		// entry's address wins, and a null array gives an empty map.
		FSourceMap CurrentSources(const FNdiReceiveRuntime& Runtime, NDIlib_find_instance_t Finder)
		{
			FSourceMap Sources;
			uint32_t Count = 0;
			const NDIlib_source_t* Array = Runtime.FindGetCurrentSources(Finder, &Count);
			for (uint32_t Index = 0; Array && Index < Count; ++Index)
			{
				if (Array[Index].p_ndi_name)
				{
					Sources[Array[Index].p_ndi_name] = Array[Index].p_url_address ? Array[Index].p_url_address : "";
				}
			}
			return Sources;
		}

		void PrintChange(std::ostream& Out, bool bJson, bool bFound, const std::string& Name, const std::string& Address)
		{
			// Each change is written and flushed at once, so a reader piping the output sees it
			// while the watch is still running.
			if (bJson)
			{
				Out << JsonLine(nlohmann::json{{"event", bFound ? "found" : "gone"}, {"name", Name}, {"address", Address}}) << '\n';
			}
			else
			{
				// Text form is "+ name  address" or "- name". When the address is empty, it is
				// left out together with its two-space gap.
				Out << (bFound ? "+ " : "- ") << ToValidUtf8(Name) << (Address.empty() ? "" : "  " + ToValidUtf8(Address)) << '\n';
			}
			Out.flush();
		}
	}

	int RunNdiList(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FNdiListOptions Options;
		CLI::App App("Lists the NDI sources on the network as they appear (+) and go (-).", "orvix-link ndi list");
		App.add_option("--seconds", Options.Seconds, "how long to watch (default 3)")->check(CLI::Range(0.1, 3600.0));
		App.add_flag("--json", Options.bJson, "JSON lines instead of text");
		if (int ExitCode = 0; !ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}

		const FNdiRuntimeChoice Choice = ChooseNdiRuntime();
		// The note goes only to text output, so that the JSON stream holds nothing but JSON lines.
		if (!Choice.Note.empty() && !Options.bJson)
		{
			Out << Choice.Note << '\n';
		}
		const FNdiReceiveRuntime& Runtime = GetNdiReceiveRuntime();
		if (!Runtime.bReady)
		{
			Err << Runtime.Error << '\n';
			return 1;
		}
		if (Options.bJson)
		{
			// The first JSON line names the runtime library and carries Choice.bStandIn.
			Out << JsonLine(nlohmann::json{{"runtime", Choice.Path}, {"standIn", Choice.bStandIn}}) << '\n';
		}
		else
		{
			Out << "NDI runtime: " << ToValidUtf8(Choice.Path) << '\n';
		}
		// The fields in order are show_local_sources, p_groups and p_extra_ips: local sources are
		// included, with no group filter and no extra addresses.
		const NDIlib_find_create_t Settings{true, nullptr, nullptr};
		NDIlib_find_instance_t Finder = Runtime.FindCreateV2(&Settings);
		if (!Finder)
		{
			Err << "NDI could not look for sources\n";
			return 1;
		}
		FSourceMap Known;
		using FClock = std::chrono::steady_clock;
		// Seconds is a double, so it is converted to the steady clock's own duration type before
		// being added to now.
		const auto Deadline = FClock::now() + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Options.Seconds));
		for (auto Now = FClock::now(); Now < Deadline; Now = FClock::now())
		{
			const int64_t LeftMs = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Now).count();
			// Each wait is the time left, capped at 500 ms, so the deadline is checked and changes
			// are reported at least twice a second. For example, with 1.2 s left the wait is 500
			// ms, and with 300 ms left it is 300 ms; LeftMs is never negative because Now <
			// Deadline.
			Runtime.FindWaitForSources(Finder, static_cast<uint32_t>((std::min)(LeftMs, int64_t{500})));
			const FSourceMap Current = CurrentSources(Runtime, Finder);
			for (const auto& [Name, Address] : Current)
			{
				if (!Known.count(Name))
				{
					PrintChange(Out, Options.bJson, true, Name, Address);
				}
			}
			// A name that is in Known but absent from the new snapshot is reported as gone, with
			// the address it last had.
			for (const auto& [Name, Address] : Known)
			{
				if (!Current.count(Name))
				{
					PrintChange(Out, Options.bJson, false, Name, Address);
				}
			}
			// The new snapshot becomes the baseline for the next pass, so each change is reported
			// only once.
			Known = Current;
		}
		Runtime.FindDestroy(Finder);
		if (!Options.bJson)
		{
			// Counts the sources present at the last poll, not every source seen during the watch.
			Out << Known.size() << (Known.size() == 1 ? " source" : " sources") << '\n';
		}
		return 0;
	}
}
