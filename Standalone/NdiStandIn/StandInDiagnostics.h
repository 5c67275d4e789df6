#pragma once

#include <string>

namespace Orvix::NdiStandIn
{
	// Writes "Orvix NDI stand-in: <Message>" to stderr the first time that message comes up,
	// so a caller polling in a loop does not flood its console.
	void ReportOnce(const std::string& Message);

	// True when ORVIX_NDI_FAIL (a comma list) names this operation: tests make it fail on purpose.
	bool IsFailureInjected(const char* Operation);
}
