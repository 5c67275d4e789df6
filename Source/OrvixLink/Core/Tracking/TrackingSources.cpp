/*
 * Parses the tracking source list, comma-separated IPv4 addresses each with an optional /prefix,
 * into address and mask ranges. FOrvixSenderSet turns those ranges into sorted, merged, inclusive
 * intervals of host-order addresses and answers membership by binary search; FormatIpv4 prints
 * such an address back in dotted form.
 */
#include "Core/Tracking/TrackingSources.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Settings/ConfigText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace Orvix
{
	namespace
	{
		// Plain decimal only: no sign, no spaces inside.
		bool ParseDecimal(std::string_view Text, uint32_t Max, uint32_t& OutValue)
		{
			// At most three digits, which covers 255 and 32 and keeps long runs of leading zeros
			// out; "007" is still 7.
			if (Text.empty() || Text.size() > 3 || Text.front() == '+' || Text.front() == '-')
			{
				return false;
			}
			uint32_t Value = 0;
			const auto [End, Code] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
			if (Code != std::errc() || End != Text.data() + Text.size() || Value > Max)
			{
				return false;
			}
			OutValue = Value;
			return true;
		}

		bool ParseAddress(std::string_view Text, uint32_t& OutAddress)
		{
			uint32_t Address = 0;
			for (int Part = 0; Part < 4; ++Part)
			{
				// The fourth part takes the whole rest, so "1.2.3.4.5" fails as "4.5" is not a
				// number.
				const size_t Dot = Part < 3 ? Text.find('.') : Text.size();
				if (Dot == std::string_view::npos)
				{
					return false;
				}
				uint32_t Byte = 0;
				if (!ParseDecimal(Text.substr(0, Dot), 255, Byte))
				{
					return false;
				}
				Address = (Address << 8) | Byte;
				Text = Part < 3 ? Text.substr(Dot + 1) : std::string_view();
			}
			OutAddress = Address;
			return true;
		}
	}

	bool ParseTrackingSources(std::string_view Text, std::vector<FOrvixIpv4Range>& OutRanges, std::string& OutError)
	{
		std::vector<FOrvixIpv4Range> Ranges;
		if (TrimBlanks(Text).empty())
		{
			// A blank list is empty, which the receiver reads as any sender.
			OutRanges.clear();
			return true;
		}
		while (true)
		{
			const size_t Comma = Text.find(',');
			// An empty entry, as after a trailing comma, fails the address parse.
			const std::string_view Entry = TrimBlanks(Text.substr(0, Comma));
			const size_t Slash = Entry.find('/');
			FOrvixIpv4Range Range;
			uint32_t Prefix = 32;
			if (!ParseAddress(Entry.substr(0, Slash), Range.Address) ||
				(Slash != std::string_view::npos && !ParseDecimal(Entry.substr(Slash + 1), 32, Prefix)))
			{
				OutError = Printf("'%s' is not an IPv4 address or address/prefix", std::string(Entry).c_str());
				// OutRanges is left unchanged on any error.
				return false;
			}
			// Prefix 0 is handled apart because shifting a 32-bit value by 32 is undefined.
			// Example: /24 gives 0xFFFFFF00. The address keeps its host bits; the sender set masks
			// them.
			Range.Mask = Prefix == 0 ? 0u : 0xFFFFFFFFu << (32 - Prefix);
			Ranges.push_back(Range);
			if (Comma == std::string_view::npos)
			{
				break;
			}
			Text = Text.substr(Comma + 1);
		}
		OutRanges = std::move(Ranges);
		return true;
	}

	FOrvixSenderSet::FOrvixSenderSet(const std::vector<FOrvixIpv4Range>& Ranges)
	{
		std::vector<FInterval> Sorted;
		Sorted.reserve(Ranges.size());
		for (const FOrvixIpv4Range& Range : Ranges)
		{
			const uint32_t First = Range.Address & Range.Mask;
			Sorted.push_back({First, First | ~Range.Mask});
		}
		std::sort(Sorted.begin(), Sorted.end(), [](const FInterval& A, const FInterval& B) { return A.First < B.First; });
		for (const FInterval& Interval : Sorted)
		{
			// Overlapping or touching intervals become one; Last + 1 would wrap at the top address.
			if (!Intervals.empty() && (Intervals.back().Last == 0xFFFFFFFFu || Interval.First <= Intervals.back().Last + 1))
			{
				Intervals.back().Last = (std::max)(Intervals.back().Last, Interval.Last);
				continue;
			}
			Intervals.push_back(Interval);
		}
	}

	bool FOrvixSenderSet::Contains(uint32_t Address) const
	{
		// The intervals are disjoint and sorted, so only the one just before the first interval
		// starting above Address can hold it; an empty set holds nothing.
		const auto After = std::upper_bound(
			Intervals.begin(), Intervals.end(), Address, [](uint32_t Value, const FInterval& Interval) { return Value < Interval.First; });
		return After != Intervals.begin() && Address <= std::prev(After)->Last;
	}

	std::string FormatIpv4(uint32_t Address)
	{
		return Printf("%u.%u.%u.%u", (Address >> 24) & 0xFF, (Address >> 16) & 0xFF, (Address >> 8) & 0xFF, Address & 0xFF);
	}
}
