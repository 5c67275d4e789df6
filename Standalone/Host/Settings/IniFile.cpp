/*
 * Reads and edits engine ini text line by line without reformatting it. Both public functions
 * split the text into lines that keep their own endings. They treat a trimmed bracketed line as a
 * section header and a trimmed key=value line as an entry. Writing then rebuilds the text from the
 * original lines, swapping in rewritten entries and splicing in new ones.
 */
#include "Host/Settings/IniFile.h"

#include "Core/Settings/ConfigText.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Orvix::Host
{
	namespace
	{
		struct FLine
		{
			std::string_view Body; // without its line ending
			std::string_view Ending; // "\n", "\r\n" or empty on the last line
		};

		// "a=1\r\nb=2" gives {"a=1", "\r\n"} and {"b=2", ""}; a final newline adds no empty line,
		// and empty text gives no lines at all.
		std::vector<FLine> SplitLines(std::string_view Text)
		{
			std::vector<FLine> Lines;
			while (!Text.empty())
			{
				const size_t NewLine = Text.find('\n');
				if (NewLine == std::string_view::npos)
				{
					Lines.push_back({Text, {}});
					break;
				}
				// A '\r' that is not directly before '\n' stays in the body.
				const size_t BodyEnd = NewLine > 0 && Text[NewLine - 1] == '\r' ? NewLine - 1 : NewLine;
				Lines.push_back({Text.substr(0, BodyEnd), Text.substr(BodyEnd, NewLine + 1 - BodyEnd)});
				Text.remove_prefix(NewLine + 1);
			}
			return Lines;
		}

		// The section a header line opens, if it is one.
		std::optional<std::string_view> SectionHeader(std::string_view Line)
		{
			const std::string_view Trimmed = TrimBlanks(Line);
			if (Trimmed.size() >= 2 && Trimmed.front() == '[' && Trimmed.back() == ']')
			{
				return TrimBlanks(Trimmed.substr(1, Trimmed.size() - 2));
			}
			return std::nullopt;
		}

		// Key and value of a plain entry line.
		std::optional<FIniEntry> Entry(std::string_view Line)
		{
			const std::string_view Trimmed = TrimBlanks(Line);
			if (Trimmed.empty() || Trimmed.front() == ';' || Trimmed.front() == '#')
			{
				return std::nullopt;
			}
			// Array-style keys are left untouched, neither read nor rewritten.
			if (Trimmed.front() == '+' || Trimmed.front() == '-' || Trimmed.front() == '.' || Trimmed.front() == '!')
			{
				return std::nullopt;
			}
			const size_t Equals = Trimmed.find('=');
			// A line with no '=', or one that starts with '=', is not an entry.
			if (Equals == std::string_view::npos || Equals == 0)
			{
				return std::nullopt;
			}
			return FIniEntry(std::string(TrimBlanks(Trimmed.substr(0, Equals))), std::string(TrimBlanks(Trimmed.substr(Equals + 1))));
		}
	}

	std::vector<FIniEntry> ReadIniSection(std::string_view Text, std::string_view Section)
	{
		std::vector<FIniEntry> Entries;
		bool bInSection = false;
		for (const FLine& Line : SplitLines(Text))
		{
			if (std::optional<std::string_view> Header = SectionHeader(Line.Body))
			{
				// Each header switches the state, so the entries of a section that appears twice
				// are all collected.
				bInSection = EqualsIgnoringCase(*Header, Section);
				continue;
			}
			if (bInSection)
			{
				if (std::optional<FIniEntry> Found = Entry(Line.Body))
				{
					Entries.push_back(std::move(*Found));
				}
			}
		}
		return Entries;
	}

	std::string WriteIniValues(std::string_view Text, std::string_view Section, const std::vector<FIniEntry>& Values)
	{
		const std::vector<FLine> Lines = SplitLines(Text);
		// New lines copy the first line ending found in the text, so a CRLF file stays CRLF.
		std::string_view NewLine = "\n";
		for (const FLine& Line : Lines)
		{
			if (!Line.Ending.empty())
			{
				NewLine = Line.Ending;
				break;
			}
		}

		// Where each key already stands, and where new keys of our section go.
		std::vector<bool> Written(Values.size(), false);
		std::vector<std::optional<size_t>> ReplaceAt(Lines.size());
		std::optional<size_t> InsertAfter;
		bool bInSection = false;
		bool bHaveSection = false;
		for (size_t Index = 0; Index < Lines.size(); ++Index)
		{
			if (std::optional<std::string_view> Header = SectionHeader(Lines[Index].Body))
			{
				bInSection = EqualsIgnoringCase(*Header, Section);
				if (bInSection && !bHaveSection)
				{
					bHaveSection = true;
					// An empty section gets its new keys right after its header; each entry found
					// later moves this point, which ends after the last entry of the section's
					// last occurrence.
					InsertAfter = Index;
				}
				continue;
			}
			if (!bInSection)
			{
				continue;
			}
			if (std::optional<FIniEntry> Found = Entry(Lines[Index].Body))
			{
				InsertAfter = Index;
				for (size_t Value = 0; Value < Values.size(); ++Value)
				{
					// Every line carrying the key is rewritten; if Values repeats a key, the later
					// one wins on that line.
					if (EqualsIgnoringCase(Found->first, Values[Value].first))
					{
						ReplaceAt[Index] = Value;
						Written[Value] = true;
					}
				}
			}
		}

		std::string NewEntries;
		for (size_t Value = 0; Value < Values.size(); ++Value)
		{
			if (!Written[Value])
			{
				NewEntries.append(Values[Value].first).append("=").append(Values[Value].second).append(NewLine);
			}
		}

		std::string Result;
		for (size_t Index = 0; Index < Lines.size(); ++Index)
		{
			if (ReplaceAt[Index])
			{
				const FIniEntry& Value = Values[*ReplaceAt[Index]];
				Result.append(Value.first).append("=").append(Value.second);
			}
			else
			{
				Result.append(Lines[Index].Body);
			}
			// On a last line without an ending, NewLine is added before the new entries.
			if (InsertAfter == Index && !NewEntries.empty())
			{
				// The new entries end with a line ending of their own.
				Result.append(Lines[Index].Ending.empty() ? NewLine : Lines[Index].Ending).append(NewEntries);
				continue;
			}
			Result.append(Lines[Index].Ending);
		}
		if (!bHaveSection && !NewEntries.empty())
		{
			// "a=1" with a missing section S becomes "a=1\n\n[S]\nk=v\n": the unfinished last line
			// is ended, then a blank line separates the new section.
			if (!Result.empty() && Result.back() != '\n')
			{
				Result.append(NewLine);
			}
			if (!Result.empty())
			{
				Result.append(NewLine);
			}
			Result.append("[").append(Section).append("]").append(NewLine).append(NewEntries);
		}
		return Result;
	}
}
