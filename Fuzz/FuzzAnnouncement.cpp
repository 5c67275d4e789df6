/*
 * Fuzzes the announcement parser with any text: a refusal must explain itself and leave the record
 * as it was, and an accepted source must hold a name without control characters, a nonzero port
 * and process number, and survive a format-then-parse round trip.
 */
#include "FuzzCheck.h"
#include "NdiStandIn/Announcement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	using namespace Orvix;
	const std::string Text(reinterpret_cast<const char*>(Data), Size);
	// Parsed starts as a copy of these sentinel values, so any write made by a refusing parse
	// shows up in the comparison below.
	NdiStandIn::FSourceAnnouncement Before;
	Before.FullName = "UNTOUCHED (Sentinel)";
	Before.Port = 7;
	Before.ProcessId = 9;
	NdiStandIn::FSourceAnnouncement Parsed = Before;
	std::string Error;
	if (!NdiStandIn::ParseAnnouncement(Text, Parsed, Error))
	{
		Fuzz::Require(!Error.empty(), "a refused announcement says why");
		Fuzz::Require(Parsed.FullName == Before.FullName && Parsed.Port == Before.Port && Parsed.ProcessId == Before.ProcessId,
			"a refused announcement leaves the record untouched");
		return 0;
	}
	Fuzz::Require(!Parsed.FullName.empty(), "an accepted source has a name");
	Fuzz::Require(std::none_of(Parsed.FullName.begin(), Parsed.FullName.end(), [](char C) { return static_cast<unsigned char>(C) < 0x20; }),
		"an accepted name holds no control character");
	Fuzz::Require(Parsed.Port != 0, "an accepted port is 1 to 65535");
	Fuzz::Require(Parsed.ProcessId != 0, "an accepted process number is positive");

	// What a sender would write for it reads back as the same source.
	NdiStandIn::FSourceAnnouncement Again;
	// Again starts from defaults and Error is reused; only the three fields compared below must
	// match.
	Fuzz::Require(NdiStandIn::ParseAnnouncement(NdiStandIn::FormatAnnouncement(Parsed), Again, Error), "a formatted announcement parses");
	Fuzz::Require(Again.FullName == Parsed.FullName && Again.Port == Parsed.Port && Again.ProcessId == Parsed.ProcessId,
		"announcement round trip keeps every field");
	return 0;
}
