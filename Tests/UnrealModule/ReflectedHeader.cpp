#include "ReflectedHeader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace
{
	// Returns empty for input that is all white space; otherwise cuts spaces, tabs, CR and LF from
	// both ends.
	std::string Trim(const std::string& Text)
	{
		const auto First = Text.find_first_not_of(" \t\r\n");
		if (First == std::string::npos)
		{
			return "";
		}
		const auto Last = Text.find_last_not_of(" \t\r\n");
		return Text.substr(First, Last - First + 1);
	}

	std::string Unquote(const std::string& Text)
	{
		const std::string Trimmed = Trim(Text);
		// Only a pair of quotes at both ends is removed; quotes inside the text stay as written.
		if (Trimmed.size() >= 2 && Trimmed.front() == '"' && Trimmed.back() == '"')
		{
			return Trimmed.substr(1, Trimmed.size() - 2);
		}
		return Trimmed;
	}

	// Splits at commas outside parentheses and quotes.
	std::vector<std::string> SplitTopLevel(const std::string& Text)
	{
		std::vector<std::string> Parts;
		std::string Current;
		int Depth = 0;
		bool bQuoted = false;
		// For example, a, b(c, d), "e, f" splits into three parts: a, then b(c, d), then the
		// quoted text with its quotes kept.
		for (const char C : Text)
		{
			if (C == '"')
			{
				bQuoted = !bQuoted;
			}
			else if (!bQuoted && C == '(')
			{
				++Depth;
			}
			else if (!bQuoted && C == ')')
			{
				--Depth;
			}
			else if (!bQuoted && Depth == 0 && C == ',')
			{
				Parts.push_back(Trim(Current));
				Current.clear();
				continue;
			}
			Current += C;
		}
		// A trailing empty part is dropped, but an empty part between two commas is kept as an
		// empty string.
		if (!Trim(Current).empty())
		{
			Parts.push_back(Trim(Current));
		}
		return Parts;
	}

	// The text inside the parentheses that open at Open; End is set past the closing one.
	std::string Parenthesised(const std::string& Text, size_t Open, size_t& End)
	{
		// Open must index the opening parenthesis itself, which raises Depth to 1. For X(a(b))y
		// with Open 1, this returns a(b) and sets End to 7. If the parentheses never close, End
		// becomes the text's size and the result is empty.
		int Depth = 0;
		bool bQuoted = false;
		for (size_t Index = Open; Index < Text.size(); ++Index)
		{
			const char C = Text[Index];
			if (C == '"')
			{
				bQuoted = !bQuoted;
			}
			else if (!bQuoted && C == '(')
			{
				++Depth;
			}
			else if (!bQuoted && C == ')' && --Depth == 0)
			{
				End = Index + 1;
				return Text.substr(Open + 1, Index - Open - 1);
			}
		}
		End = Text.size();
		return "";
	}

	// The last /** ... */ comment in Text that nothing but white space follows.
	std::string TrailingDocComment(const std::string& Text)
	{
		const std::string Trimmed = Trim(Text);
		if (Trimmed.size() < 5 || Trimmed.compare(Trimmed.size() - 2, 2, "*/") != 0)
		{
			return "";
		}
		const auto Open = Trimmed.rfind("/**");
		if (Open == std::string::npos)
		{
			return "";
		}
		// A multi-line comment joins its lines as the header tool does, with line breaks.
		std::istringstream Lines(Trimmed.substr(Open + 3, Trimmed.size() - Open - 5));
		std::string Line;
		std::string Joined;
		while (std::getline(Lines, Line))
		{
			Line = Trim(Line);
			// For a comment of lines " * One." and " * Two.", the leading stars and blank lines
			// are dropped, giving One., a line break, then Two.
			if (!Line.empty() && Line.front() == '*')
			{
				Line = Trim(Line.substr(1));
			}
			if (Line.empty())
			{
				continue;
			}
			Joined += Joined.empty() ? Line : "\n" + Line;
		}
		return Joined;
	}

	// The specifiers of a UPROPERTY or UCLASS: bare words, Key = Value, and meta = (...) entries.
	void ReadSpecifiers(const std::string& Inside, FReflectedProperty& Into)
	{
		for (const std::string& Part : SplitTopLevel(Inside))
		{
			// The split is at the first '=', so any later '=' stays in the value.
			const auto Equals = Part.find('=');
			if (Equals == std::string::npos)
			{
				Into.Specifiers.push_back(Part);
				continue;
			}
			const std::string Key = Trim(Part.substr(0, Equals));
			const std::string Value = Trim(Part.substr(Equals + 1));
			if (Key == "meta")
			{
				size_t MetaEnd = 0;
				// Value starts at its own opening parenthesis, so 0 is where it opens. Meta keys
				// share one map with ordinary keys, and a later duplicate replaces an earlier one;
				// a meta entry without '=' maps to an empty string.
				for (const std::string& Meta : SplitTopLevel(Parenthesised(Value, 0, MetaEnd)))
				{
					const auto MetaEquals = Meta.find('=');
					const std::string MetaKey = Trim(Meta.substr(0, MetaEquals));
					Into.Values[MetaKey] = MetaEquals == std::string::npos ? "" : Unquote(Meta.substr(MetaEquals + 1));
				}
			}
			else
			{
				Into.Values[Key] = Unquote(Value);
			}
		}
	}
}

bool FReflectedProperty::Has(const std::string& Specifier) const
{
	// An exact, case-sensitive match against the bare words only; Key = Value entries are never
	// found here.
	return std::find(Specifiers.begin(), Specifiers.end(), Specifier) != Specifiers.end();
}

std::vector<FReflectedProperty> ReadReflectedProperties(const std::string& Text)
{
	std::vector<FReflectedProperty> Properties;
	size_t PreviousEnd = 0;
	for (size_t At = Text.find("UPROPERTY("); At != std::string::npos; At = Text.find("UPROPERTY(", PreviousEnd))
	{
		FReflectedProperty Property;
		// The tooltip is searched only in the text after the previous property's semicolon, so a
		// comment that belongs to an earlier declaration cannot be taken.
		Property.Tooltip = TrailingDocComment(Text.substr(PreviousEnd, At - PreviousEnd));

		size_t SpecifiersEnd = 0;
		// At + 9 is the parenthesis at the end of "UPROPERTY(".
		ReadSpecifiers(Parenthesised(Text, At + 9, SpecifiersEnd), Property);

		const auto Semicolon = Text.find(';', SpecifiersEnd);
		std::string Declaration = Trim(Text.substr(SpecifiersEnd, Semicolon - SpecifiersEnd));
		// For float OriginYaw = 0.0f, Default becomes 0.0f and the declaration left to split is
		// float OriginYaw.
		const auto Equals = Declaration.find('=');
		if (Equals != std::string::npos)
		{
			Property.Default = Trim(Declaration.substr(Equals + 1));
			Declaration = Trim(Declaration.substr(0, Equals));
		}
		// With no space in the declaration, this yields npos, so Type and Name both become the
		// whole declaration.
		const auto LastSpace = Declaration.find_last_of(" \t");
		Property.Type = Trim(Declaration.substr(0, LastSpace));
		Property.Name = Trim(Declaration.substr(LastSpace + 1));
		Properties.push_back(Property);
		// The next search starts past this semicolon, which also bounds the next tooltip search.
		PreviousEnd = Semicolon + 1;
	}
	return Properties;
}

FReflectedProperty ReadReflectedClass(const std::string& Text)
{
	FReflectedProperty Class;
	const auto At = Text.find("UCLASS(");
	if (At == std::string::npos)
	{
		return Class;
	}
	Class.Tooltip = TrailingDocComment(Text.substr(0, At));
	size_t SpecifiersEnd = 0;
	// At + 6 is the parenthesis at the end of "UCLASS(".
	ReadSpecifiers(Parenthesised(Text, At + 6, SpecifiersEnd), Class);

	// "class ORVIXLINK_API AOrvixCamera : public ACineCameraActor"
	std::istringstream Declaration(Text.substr(SpecifiersEnd, Text.find(':', SpecifiersEnd) - SpecifiersEnd));
	std::string Keyword;
	// Reads three words: the class keyword, then the export macro, then the name.
	Declaration >> Keyword >> Class.Type >> Class.Name;
	// Without an export macro, the name lands in Type, so it is moved: class AFoo : public AActor
	// gives Name AFoo and an empty Type.
	if (Class.Name.empty())
	{
		Class.Name = Class.Type;
		Class.Type.clear();
	}
	return Class;
}

std::string ReadClassTooltip(const std::string& Text)
{
	const auto At = Text.find("UCLASS(");
	// Uses the same tooltip rule as ReadReflectedClass, without parsing the specifiers.
	return At == std::string::npos ? "" : TrailingDocComment(Text.substr(0, At));
}

std::string ReadTextFile(const std::string& Path)
{
	// Binary mode keeps line endings exactly as stored (Trim later removes CR), and a file that
	// fails to open yields an empty string.
	std::ifstream File(Path, std::ios::binary);
	std::ostringstream Contents;
	Contents << File.rdbuf();
	return Contents.str();
}
