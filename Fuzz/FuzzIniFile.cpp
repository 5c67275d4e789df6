#include "Core/Platform/Utf8Text.h"
#include "Core/Settings/ConfigText.h"
#include "Core/Settings/SettingsSchema.h"
#include "FuzzCheck.h"
#include "Host/Settings/IniEncoding.h"
#include "Host/Settings/IniFile.h"
#include "Host/Settings/SettingsFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace
{
	using namespace Orvix;

	const std::vector<Host::FIniEntry> Written = {{"Port", "40123"}, {"NdiName", "\"Fuzz Studio\""}};

	bool IsWrittenKey(const std::string& Key)
	{
		return std::any_of(
			Written.begin(), Written.end(), [&](const Host::FIniEntry& Entry) { return EqualsIgnoringCase(Entry.first, Key); });
	}

	std::vector<std::string> LineBodies(std::string_view Text)
	{
		std::vector<std::string> Bodies;
		size_t Start = 0;
		while (Start < Text.size())
		{
			size_t End = Text.find('\n', Start);
			End = End == std::string_view::npos ? Text.size() : End;
			std::string_view Body = Text.substr(Start, End - Start);
			// Carriage returns at the end are ending, not text: a last line without a line feed gains
			// one when the writer adds lines after it.
			while (!Body.empty() && Body.back() == '\r')
			{
				Body.remove_suffix(1);
			}
			Bodies.emplace_back(Body);
			Start = End + 1;
		}
		return Bodies;
	}

	// A line the writer may rewrite: an entry of one of the written keys, in any section.
	bool IsWrittenEntryLine(const std::string& Body)
	{
		const std::vector<Host::FIniEntry> Entries = Host::ReadIniSection("[X]\n" + Body, "X");
		return Entries.size() == 1 && IsWrittenKey(Entries[0].first);
	}

	std::vector<Host::FIniEntry> WithoutWrittenKeys(std::vector<Host::FIniEntry> Entries)
	{
		std::erase_if(Entries, [](const Host::FIniEntry& Entry) { return IsWrittenKey(Entry.first); });
		return Entries;
	}

	void CheckWriter(const std::string& Text)
	{
		const std::string_view Section = SettingsConfigSection;
		Fuzz::Require(Host::WriteIniValues(Text, Section, {}) == Text, "writing nothing changes no byte");

		const std::string Result = Host::WriteIniValues(Text, Section, Written);
		const std::vector<Host::FIniEntry> ReadBack = Host::ReadIniSection(Result, Section);
		for (const Host::FIniEntry& Value : Written)
		{
			const auto Last = std::find_if(ReadBack.rbegin(), ReadBack.rend(),
				[&](const Host::FIniEntry& Entry) { return EqualsIgnoringCase(Entry.first, Value.first); });
			Fuzz::Require(Last != ReadBack.rend() && Last->second == Value.second, "a written value is what the reader reads");
		}
		Fuzz::Require(WithoutWrittenKeys(Host::ReadIniSection(Text, Section)) == WithoutWrittenKeys(ReadBack),
			"the section's other entries keep their values and order");
		Fuzz::Require(Host::ReadIniSection(Text, "Other") == Host::ReadIniSection(Result, "Other"), "other sections are untouched");
		Fuzz::Require(Host::WriteIniValues(Result, Section, Written) == Result, "writing the same values again changes nothing");

		// Every line that is no entry of a written key is still there, as often as before.
		std::map<std::string, int> Count;
		for (const std::string& Body : LineBodies(Result))
		{
			++Count[Body];
		}
		for (const std::string& Body : LineBodies(Text))
		{
			if (!IsWrittenEntryLine(Body))
			{
				if (Count[Body]-- <= 0)
				{
					std::fprintf(stderr, "line lost: '%s' (%zu bytes)\n", Body.c_str(), Body.size());
					Fuzz::Require(false, "the writer keeps every other line");
				}
			}
		}
	}

	void CheckEncodings(std::string_view Bytes)
	{
		std::string Text;
		Host::EIniEncoding Encoding = Host::EIniEncoding::Utf8;
		std::string Error;
		if (!Host::DecodeIniText(Bytes, Text, Encoding, Error))
		{
			Fuzz::Require(!Error.empty(), "refused bytes say why");
			return;
		}
		// Bytes without a mark are kept as they are; any other encoding comes back as it was read.
		Fuzz::Require(Host::EncodeIniText(Text, Encoding) == Bytes || Encoding == Host::EIniEncoding::Utf8,
			"decoded text encodes back to the same bytes");
		const std::string Valid = ToValidUtf8(Text);
		for (const Host::EIniEncoding Other : {Host::EIniEncoding::Utf8, Host::EIniEncoding::Utf8WithMark,
				 Host::EIniEncoding::Utf16LittleEndian, Host::EIniEncoding::Utf16BigEndian})
		{
			if (Other == Host::EIniEncoding::Utf8 && Valid.starts_with("\xEF\xBB\xBF"))
			{
				continue; // without a mark, a text that starts with U+FEFF reads as one that has it
			}
			if (Other == Host::EIniEncoding::Utf8 && Valid.find('\0') != std::string::npos)
			{
				continue; // without a mark, a NUL reads as UTF-16 without one, which is refused
			}
			std::string Again;
			Host::EIniEncoding Found = Host::EIniEncoding::Utf8;
			Fuzz::Require(Host::DecodeIniText(Host::EncodeIniText(Valid, Other), Again, Found, Error), "encoded text decodes");
			Fuzz::Require(Again == Valid, "UTF-8 text survives every encoding");
		}
	}

	void CheckSettings(const std::string& Text)
	{
		std::vector<std::string> Problems;
		const FOrvixLinkSettings Settings = Host::FHostSettingsFile::Parse(Text, Problems);
		Fuzz::Require(std::isfinite(Settings.TalentBrightness), "a read brightness is finite");
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string Text(reinterpret_cast<const char*>(Data), Size);
	CheckWriter(Text);
	CheckEncodings(Text);
	CheckSettings(Text);
	return 0;
}
