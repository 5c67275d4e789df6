/*
 * Converts between UTF-8 and UTF-16 in two calls: the first measures the result, and the second
 * fills a string of exactly that size. Empty input returns an empty string without calling the
 * API. A zero result from the API would otherwise mean failure.
 */
#pragma once

// UTF-8 <-> UTF-16 for the Windows platform sources (the wide API takes UTF-16).
#include "Core/Platform/Windows/WindowsSystemHeaders.h"

#include <string>

namespace Orvix
{
	inline std::wstring Utf8ToWide(const std::string& Text)
	{
		if (Text.empty())
		{
			return std::wstring();
		}
		const int Length = ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
		std::wstring Wide(static_cast<size_t>(Length), L'\0');
		::MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(), Length);
		return Wide;
	}

	// Length counts wchar_t units, so Text needs no terminating null.
	inline std::string WideToUtf8(const wchar_t* Text, int Length)
	{
		if (Length <= 0)
		{
			return std::string();
		}
		const int Size = ::WideCharToMultiByte(CP_UTF8, 0, Text, Length, nullptr, 0, nullptr, nullptr);
		std::string Utf8(static_cast<size_t>(Size), '\0');
		::WideCharToMultiByte(CP_UTF8, 0, Text, Length, Utf8.data(), Size, nullptr, nullptr);
		return Utf8;
	}
}
