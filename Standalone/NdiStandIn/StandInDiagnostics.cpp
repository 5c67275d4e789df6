/*
 * Process-wide diagnostics: a stderr reporter deduplicated under one mutex, and a lookup in the
 * ORVIX_NDI_FAIL list.
 */
#include "NdiStandIn/StandInDiagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <sstream>

namespace Orvix::NdiStandIn
{
	void ReportOnce(const std::string& Message)
	{
		static std::mutex Lock;
		static std::set<std::string> Reported;
		{
			std::lock_guard<std::mutex> Guard(Lock);
			// Past 1001 stored messages, every new one is dropped unprinted.
			if (Reported.size() > 1000 || !Reported.insert(Message).second)
			{
				return;
			}
		}
		std::fprintf(stderr, "Orvix NDI stand-in: %s\n", Message.c_str());
	}

	bool IsFailureInjected(const char* Operation)
	{
		const char* List = std::getenv("ORVIX_NDI_FAIL");
		if (!List)
		{
			return false;
		}
		std::istringstream Items(List);
		std::string Item;
		// Items must match exactly, since spaces around commas are kept.
		while (std::getline(Items, Item, ','))
		{
			if (Item == Operation)
			{
				return true;
			}
		}
		return false;
	}
}
