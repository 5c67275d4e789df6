#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvix
{
	// One allowed sender: an IPv4 address, or a range of them written as address/prefix.
	struct FOrvixIpv4Range
	{
		uint32_t Address = 0; // host byte order
		uint32_t Mask = 0xFFFFFFFFu;

		bool Contains(uint32_t Candidate) const { return (Candidate & Mask) == (Address & Mask); }
	};

	// Allowed senders as sorted, disjoint address intervals: a look-up costs the same for ten entries
	// as for ten thousand, so a refused flood costs no more than an allowed one.
	class FOrvixSenderSet
	{
	public:
		FOrvixSenderSet() = default;
		explicit FOrvixSenderSet(const std::vector<FOrvixIpv4Range>& Ranges);

		bool IsEmpty() const { return Intervals.empty(); }
		bool Contains(uint32_t Address) const;

	private:
		struct FInterval
		{
			uint32_t First = 0;
			uint32_t Last = 0;
		};
		std::vector<FInterval> Intervals;
	};

	// Reads "192.168.1.20, 10.0.0.0/24" (empty: no entries, any sender). False with the first bad
	// entry named in OutError; OutRanges untouched then.
	bool ParseTrackingSources(std::string_view Text, std::vector<FOrvixIpv4Range>& OutRanges, std::string& OutError);

	// "a.b.c.d" for an address in host byte order.
	std::string FormatIpv4(uint32_t Address);
}
