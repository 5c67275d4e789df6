/*
 * Gives builds without libpng the same two PNG functions: each fails at once with the same reason
 * in OutError and leaves the picture outputs untouched.
 */
#include "Cli/PngFile.h"

namespace Orvix::Cli
{
	namespace
	{
		const char* const UnavailableText = "this build of orvix-link has no PNG support (it was built without libpng)";
	}

	bool WritePngBgra(const std::string&, const std::vector<uint8_t>&, int32_t, int32_t, std::string& OutError)
	{
		OutError = UnavailableText;
		return false;
	}

	bool ReadPngBgra(const std::string&, std::vector<uint8_t>&, int32_t&, int32_t&, std::string& OutError)
	{
		OutError = UnavailableText;
		return false;
	}
}
