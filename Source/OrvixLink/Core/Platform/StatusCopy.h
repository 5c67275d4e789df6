#pragma once

#include <string>
#include <string_view>

namespace Orvix
{
	// A status line copied into a host's own text (a reflected engine string): the copy is made
	// only when the line changed, since converting and storing it every frame would cost each
	// tick for nothing.
	class FOrvixStatusCopy
	{
	public:
		// Shown: what the host's text says now.
		explicit FOrvixStatusCopy(std::string_view Shown) : LastCopied(Shown) {}

		// True when Current differs from what was copied last: the host copies it now.
		bool Changed(std::string_view Current)
		{
			if (Current == LastCopied)
			{
				return false;
			}
			LastCopied = Current;
			return true;
		}

		const std::string& GetShown() const { return LastCopied; }

	private:
		std::string LastCopied;
	};
}
