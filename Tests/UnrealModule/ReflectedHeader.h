#pragma once

#include <map>
#include <string>
#include <vector>

// A reflected property as the engine's header tool reads it from a header: the doc comment
// (its tooltip), the specifiers and metadata of UPROPERTY, and the declaration.
struct FReflectedProperty
{
	std::string Tooltip;
	std::vector<std::string> Specifiers; // bare words: config, EditAnywhere, AdvancedDisplay, ...
	std::map<std::string, std::string> Values; // Category, and each meta key, unquoted
	std::string Type;
	std::string Name;
	std::string Default; // the initializer as written, empty when none

	bool Has(const std::string& Specifier) const;
};

// Every UPROPERTY in Text, in declaration order.
std::vector<FReflectedProperty> ReadReflectedProperties(const std::string& Text);

// The first UCLASS in Text, read as a property is: its doc comment, specifiers and metadata; Name
// the class's name and Type the export macro before it (empty when none).
FReflectedProperty ReadReflectedClass(const std::string& Text);

// The doc comment right before the first UCLASS in Text.
std::string ReadClassTooltip(const std::string& Text);

std::string ReadTextFile(const std::string& Path);
