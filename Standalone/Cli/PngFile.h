#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	// Writes 8-bit BGRA rows without gaps as an RGBA PNG, alpha straight as given.
	// False with the reason in OutError.
	bool WritePngBgra(const std::string& Path, const std::vector<uint8_t>& Bgra, int32_t Width, int32_t Height, std::string& OutError);

	// Reads any PNG as 8-bit BGRA rows without gaps, straight alpha.
	bool ReadPngBgra(const std::string& Path, std::vector<uint8_t>& OutBgra, int32_t& OutWidth, int32_t& OutHeight, std::string& OutError);
}
