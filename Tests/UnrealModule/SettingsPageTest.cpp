/*
 * Checks that the settings header, as parsed by ReadReflectedProperties, agrees with the core's
 * settings schema. SetUpTestSuite reads and parses the header once into the static Header and
 * Properties. Every FSettingsPageTest test shares them, and TearDownTestSuite frees them. The
 * tests compare property order and names, then each property's type, specifiers, category,
 * tooltip, default and clamps, then the class's own specifiers. The last test checks the parser
 * itself on a small inline text.
 */
#include "ReflectedHeader.h"

#include "Core/Settings/SettingsSchema.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <variant>

// The settings page (UOrvixLinkSettings, read by the engine's header tool) and the core's schema
// (read by the headless host) must describe the same settings, to the letter.

namespace
{
	// ORVIX_MODULE_DIR must be defined at build time as the module's root; the header path is
	// built from it.
	const std::string ModuleDir = ORVIX_MODULE_DIR;

	// Maps a schema type to the spelling the header uses; an unlisted value gives "", which no
	// declared type equals, so the type check fails.
	const char* EngineType(Orvix::EOrvixSettingType Type)
	{
		switch (Type)
		{
		case Orvix::EOrvixSettingType::Int32:
			return "int32";
		case Orvix::EOrvixSettingType::Bool:
			return "bool";
		case Orvix::EOrvixSettingType::Float:
			return "float";
		case Orvix::EOrvixSettingType::String:
			return "FString";
		}
		return "";
	}

	// The default as C++ would write it in the header.
	std::string DefaultAsWritten(const Orvix::FOrvixSettingInfo& Info)
	{
		// For example, true gives "true", the string abc gives TEXT("abc") and the int 5 gives
		// "5"; float defaults are compared separately because to_string would give "1.000000".
		return std::visit(
			[](const auto& Value) -> std::string {
				using T = std::decay_t<decltype(Value)>;
				if constexpr (std::is_same_v<T, bool>)
				{
					return Value ? "true" : "false";
				}
				else if constexpr (std::is_same_v<T, std::string_view>)
				{
					return "TEXT(\"" + std::string(Value) + "\")";
				}
				else
				{
					return std::to_string(Value);
				}
			},
			Info.Default);
	}

	class FSettingsPageTest : public testing::Test
	{
	protected:
		// Parsing once here avoids rereading the file per test; both pointers stay valid until
		// TearDownTestSuite.
		static void SetUpTestSuite()
		{
			Header = new std::string(ReadTextFile(ModuleDir + "/Public/OrvixLinkSettings.h"));
			Properties = new std::vector<FReflectedProperty>(ReadReflectedProperties(*Header));
		}

		static void TearDownTestSuite()
		{
			delete Properties;
			delete Header;
		}

		static std::string* Header;
		static std::vector<FReflectedProperty>* Properties;
	};

	std::string* FSettingsPageTest::Header = nullptr;
	std::vector<FReflectedProperty>* FSettingsPageTest::Properties = nullptr;
}

TEST_F(FSettingsPageTest, DeclaresEverySettingInSchemaOrder)
{
	const auto Schema = Orvix::GetSettingsSchema();
	// Asserting the sizes first ends the test before the loop could index past the shorter vector.
	ASSERT_EQ(Properties->size(), Schema.size());
	for (size_t Index = 0; Index < Schema.size(); ++Index)
	{
		EXPECT_EQ((*Properties)[Index].Name, Schema[Index].Name) << "property " << Index;
	}
}

TEST_F(FSettingsPageTest, EachPropertyMatchesItsSchemaRow)
{
	for (const FReflectedProperty& Property : *Properties)
	{
		SCOPED_TRACE(Property.Name);
		// A null result means the header declares a setting the schema lacks; ASSERT_NE then ends
		// the whole test, not just this property.
		const Orvix::FOrvixSettingInfo* Info = Orvix::FindSetting(Property.Name);
		ASSERT_NE(Info, nullptr);

		EXPECT_EQ(Property.Type, EngineType(Info->Type));
		EXPECT_TRUE(Property.Has("config")) << "stored in the project's Game configuration";
		EXPECT_TRUE(Property.Has("EditAnywhere"));
		EXPECT_EQ(Property.Values.at("Category"), Info->Category);
		EXPECT_EQ(Property.Has("AdvancedDisplay"), Info->bAdvanced);
		EXPECT_EQ(Property.Tooltip, Info->Tooltip);

		if (Info->Type == Orvix::EOrvixSettingType::Float)
		{
			// Written as a float literal ("1.0f"); compared as the float it makes.
			ASSERT_FALSE(Property.Default.empty());
			// strtof stops at the trailing 'f', so "1.0f" yields 1.0, compared exactly with the
			// schema's float.
			EXPECT_EQ(std::strtof(Property.Default.c_str(), nullptr), std::get<float>(Info->Default));
		}
		else
		{
			EXPECT_EQ(Property.Default, DefaultAsWritten(*Info));
		}

		// ClampMin and ClampMax must each appear exactly when the schema row has limits.
		EXPECT_EQ(Property.Values.count("ClampMin") == 1, Info->bHasLimits);
		EXPECT_EQ(Property.Values.count("ClampMax") == 1, Info->bHasLimits);
		EXPECT_EQ(Property.Values.count("UIMin") + Property.Values.count("UIMax"), 0u) << "no slider range of its own";
		if (Info->bHasLimits)
		{
			// The engine reads the clamp as text; the schema keeps the float limit as a double.
			EXPECT_EQ(std::strtof(Property.Values.at("ClampMin").c_str(), nullptr), static_cast<float>(Info->Min));
			EXPECT_EQ(std::strtof(Property.Values.at("ClampMax").c_str(), nullptr), static_cast<float>(Info->Max));
		}
	}
}

TEST_F(FSettingsPageTest, PageSitsUnderPluginsInTheGameConfiguration)
{
	// If "UCLASS(" is absent, find returns npos and substr throws std::out_of_range, failing the
	// test.
	const std::string Class = Header->substr(Header->find("UCLASS("));
	// Cutting at the first ')' keeps only the UCLASS specifiers; DisplayName sits inside nested
	// meta parentheses, so it is searched in the whole class text instead.
	const std::string ClassSpecifiers = Class.substr(0, Class.find(')') + 1);
	EXPECT_NE(ClassSpecifiers.find("config = " + std::string(Orvix::SettingsConfigName)), std::string::npos);
	EXPECT_NE(ClassSpecifiers.find("defaultconfig"), std::string::npos);
	EXPECT_NE(Class.find("DisplayName = \"" + std::string(Orvix::SettingsPageSection) + "\""), std::string::npos);
	EXPECT_NE(Class.find("class ORVIXLINK_API UOrvixLinkSettings : public UDeveloperSettings"), std::string::npos);
	EXPECT_EQ(ReadClassTooltip(*Header), Orvix::SettingsPageTooltip);
}

TEST(FReflectedHeaderTest, ReadsSpecifiersMetadataCommentAndDeclaration)
{
	// The text covers a two-line doc comment, a comma inside a quoted Category, nested meta
	// values, and a second property with no comment or default.
	const std::string Text =
		"/** Page */\nUCLASS(config = Game)\nclass U : public B {\n"
		"\t/** First line\n\t * second line */\n"
		"\tUPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = \"A, B\", meta = (ClampMin = \"0.5\", ClampMax = \"2\"))\n"
		"\tfloat Scale = 1.0f;\n\n"
		"\tUPROPERTY(VisibleAnywhere)\n\tTObjectPtr<AActor> Target;\n};\n";
	const std::vector<FReflectedProperty> Properties = ReadReflectedProperties(Text);
	ASSERT_EQ(Properties.size(), 2u);
	EXPECT_EQ(Properties[0].Tooltip, "First line\nsecond line");
	EXPECT_TRUE(Properties[0].Has("AdvancedDisplay"));
	EXPECT_EQ(Properties[0].Values.at("Category"), "A, B");
	EXPECT_EQ(Properties[0].Values.at("ClampMin"), "0.5");
	EXPECT_EQ(Properties[0].Values.at("ClampMax"), "2");
	EXPECT_EQ(Properties[0].Type, "float");
	EXPECT_EQ(Properties[0].Name, "Scale");
	EXPECT_EQ(Properties[0].Default, "1.0f");
	EXPECT_EQ(Properties[1].Tooltip, "");
	EXPECT_EQ(Properties[1].Type, "TObjectPtr<AActor>");
	EXPECT_EQ(Properties[1].Name, "Target");
	EXPECT_EQ(Properties[1].Default, "");
	EXPECT_EQ(ReadClassTooltip(Text), "Page");
}
