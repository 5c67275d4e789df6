#pragma once

namespace Orvix::DecodeRejection
{
	// Why a decoder refused a datagram, as the tools print it.
	inline constexpr const char* Length = "length";
	inline constexpr const char* Magic = "magic";
	inline constexpr const char* Version = "version";
	inline constexpr const char* Checksum = "checksum";
	inline constexpr const char* NonFinite = "non-finite value";
	inline constexpr const char* FieldOfView = "field of view out of range";
	inline constexpr const char* Aspect = "aspect out of range";
	inline constexpr const char* TalentNumberZero = "talent number 0";

	// Records Reason where the caller asked for it; false, for a decoder's return.
	inline bool Reject(const char** OutReason, const char* Reason)
	{
		if (OutReason != nullptr)
		{
			*OutReason = Reason;
		}
		return false;
	}
}
