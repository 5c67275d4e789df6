/*
 * Checks the plugin's public actor headers by parsing their reflection macros with
 * ReadReflectedProperties and ReadReflectedClass, then comparing names, types, specifiers,
 * metadata, initializers and tooltips with fixed expectations. Expected defaults are built from a
 * default-constructed FOrvixCameraProperties, so changing a core default without changing the
 * header's initializer fails the test. Every test indexes the parsed properties by position, so
 * reordering the declarations in a header fails even when every property is still there.
 */
#include "ReflectedHeader.h"

#include "Core/Camera/OrvixCameraActor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The actors' reflected properties as the details panel shows them, checked against the core's
// defaults where the core holds them.

namespace
{
	const std::string ModuleDir = ORVIX_MODULE_DIR;

	// Spells a bool the way source code writes it, so a core default can be compared with the
	// header's initializer text; a default of true must match an initializer written exactly as
	// true.
	std::string Literal(bool bValue)
	{
		return bValue ? "true" : "false";
	}
}

TEST(FReflectedActorsTest, CameraPropertiesAreEditableInOrderWithTheCoreDefaults)
{
	const std::vector<FReflectedProperty> Properties = ReadReflectedProperties(ReadTextFile(ModuleDir + "/Public/OrvixCamera.h"));
	const Orvix::FOrvixCameraProperties Defaults;

	struct FExpected
	{
		const char* Name;
		const char* Type;
		std::string Default;
		const char* Tooltip;
	};
	// Each Default is the initializer text exactly as written, and an empty string means the
	// header has no initializer. OriginYaw expects "?" when the core default is not zero, and no
	// initializer can match that, so changing the default forces the header and this table to
	// change together.
	const std::vector<FExpected> Editable = {
		{"StageOrigin", "TObjectPtr<AActor>", "",
			"Optional: an actor that marks where Orvix's studio floor origin (0,0,0) sits in this level, and its turn."},
		{"OriginOffset", "FVector", "FVector(0.0, 0.0, 0.0)",
			"Extra offset of Orvix's origin in this level (cm), used when there is no Stage Origin actor."},
		{"OriginYaw", "float", Defaults.OriginYaw == 0.0f ? "0.0f" : "?",
			"Extra turn of Orvix's world in this level (degrees about Z), used when there is no Stage Origin actor."},
		{"bFollowInEditor", "bool", Literal(Defaults.bFollowInEditor), "Follow Orvix in the editor too (not only when playing)."},
		{"bFollowLens", "bool", Literal(Defaults.bFollowLens),
			"Use Orvix's lens (field of view) and focus. Off keeps your own lens settings."},
	};
	// The one extra property is Status, expected last; the assert stops the test before the loop
	// could index past either list.
	ASSERT_EQ(Properties.size(), Editable.size() + 1);
	// OriginOffset's expected initializer text is fixed, so the core default is checked against
	// the same value here.
	EXPECT_TRUE(Defaults.OriginOffset == Orvix::FVector(0.0, 0.0, 0.0));
	for (size_t Index = 0; Index < Editable.size(); ++Index)
	{
		const FReflectedProperty& Property = Properties[Index];
		SCOPED_TRACE(Editable[Index].Name);
		EXPECT_EQ(Property.Name, Editable[Index].Name);
		EXPECT_EQ(Property.Type, Editable[Index].Type);
		EXPECT_EQ(Property.Default, Editable[Index].Default);
		EXPECT_TRUE(Property.Has("EditAnywhere"));
		EXPECT_TRUE(Property.Has("BlueprintReadWrite"));
		EXPECT_EQ(Property.Values.at("Category"), "Orvix");
		EXPECT_EQ(Property.Tooltip, Editable[Index].Tooltip);
	}

	// Status is for display only: it is visible but not editable, transient so it is not saved,
	// and has no Blueprint access.
	const FReflectedProperty& Status = Properties.back();
	EXPECT_EQ(Status.Name, "Status");
	EXPECT_TRUE(Status.Has("VisibleAnywhere"));
	EXPECT_TRUE(Status.Has("Transient"));
	EXPECT_FALSE(Status.Has("BlueprintReadOnly"));
	EXPECT_FALSE(Status.Has("BlueprintReadWrite"));
	EXPECT_EQ(Status.Tooltip, "What the link is doing (read only).");
}

TEST(FReflectedActorsTest, ActorClassesCarryTheirGroupNameTooltipAndExport)
{
	const FReflectedProperty Camera = ReadReflectedClass(ReadTextFile(ModuleDir + "/Public/OrvixCamera.h"));
	EXPECT_EQ(Camera.Name, "AOrvixCamera");
	// Type holds the word between class and the class name, which here is the export macro.
	EXPECT_EQ(Camera.Type, "ORVIXLINK_API");
	EXPECT_EQ(Camera.Values.at("ClassGroup"), "Orvix");
	EXPECT_EQ(Camera.Values.at("DisplayName"), "Orvix Camera");
	// Values keeps the raw text of a non-meta value, so the parentheses stay in it.
	EXPECT_EQ(Camera.Values.at("hidecategories"), "(Input, Rendering)");
	// The three lines come from a multi-line doc comment, joined with line breaks.
	EXPECT_EQ(Camera.Tooltip,
		"Orvix Camera: a Cine Camera that follows Orvix's program camera (position, direction, lens, focus).\n"
		"Put one in the level (Place Actors, search \"Orvix\"), or let the plugin add one when you press Play.\n"
		"It also moves in the editor, so you can pilot it (right-click > Pilot) to check the shot before playing.");

	const FReflectedProperty Card = ReadReflectedClass(ReadTextFile(ModuleDir + "/Public/OrvixTalentCard.h"));
	EXPECT_EQ(Card.Name, "AOrvixTalentCard");
	EXPECT_EQ(Card.Type, "ORVIXLINK_API");
	EXPECT_TRUE(Card.Has("Transient")) << "no card is ever saved with a level";
	EXPECT_EQ(Card.Values.at("ClassGroup"), "Orvix");
	EXPECT_EQ(Card.Values.at("DisplayName"), "Orvix Talent");
	EXPECT_EQ(Card.Tooltip,
		"One keyed person from Orvix, standing in the level as a flat card with their live picture.\n"
		"Unreal lights the scene around them: the card casts a shadow, shows in reflections and is hidden by objects in front.\n"
		"The plugin adds and moves these by itself while playing.");

	// These two classes are checked for the export macro only.
	for (const char* Header : {"/Public/OrvixLinkSubsystem.h", "/Public/OrvixLinkSettings.h"})
	{
		SCOPED_TRACE(Header);
		EXPECT_EQ(ReadReflectedClass(ReadTextFile(ModuleDir + Header)).Type, "ORVIXLINK_API");
	}
}

TEST(FReflectedActorsTest, TalentCardKeepsItsObjectsTransientAndOutOfThePanel)
{
	const std::string Header = ReadTextFile(ModuleDir + "/Public/OrvixTalentCard.h");
	const std::vector<FReflectedProperty> Properties = ReadReflectedProperties(Header);
	// Status comes first, followed by the three object references in the order listed below.
	ASSERT_EQ(Properties.size(), 4u);
	EXPECT_EQ(Properties[0].Name, "Status");
	EXPECT_TRUE(Properties[0].Has("VisibleAnywhere"));
	EXPECT_TRUE(Properties[0].Has("Transient"));
	EXPECT_EQ(Properties[0].Tooltip, "What the card is doing (read only).");

	const std::vector<std::pair<std::string, std::string>> Objects = {
		{"Card", "TObjectPtr<UStaticMeshComponent>"},
		{"Picture", "TObjectPtr<UTexture2D>"},
		{"Material", "TObjectPtr<UMaterialInstanceDynamic>"},
	};
	for (size_t Index = 0; Index < Objects.size(); ++Index)
	{
		const FReflectedProperty& Property = Properties[Index + 1];
		SCOPED_TRACE(Objects[Index].first);
		EXPECT_EQ(Property.Name, Objects[Index].first);
		EXPECT_EQ(Property.Type, Objects[Index].second);
		// Transient is the only bare specifier, so none of these objects shows in the details
		// panel; Key = Value entries are held in Values and are not checked here.
		EXPECT_EQ(Property.Specifiers, std::vector<std::string>{"Transient"});
	}
}

TEST(FReflectedActorsTest, SubsystemHoldsItsCardsForTheCollectorOnly)
{
	const std::vector<FReflectedProperty> Properties = ReadReflectedProperties(ReadTextFile(ModuleDir + "/Public/OrvixLinkSubsystem.h"));
	ASSERT_EQ(Properties.size(), 1u);
	EXPECT_EQ(Properties[0].Name, "TalentCards");
	// The type is everything before the last space, so the space after the comma inside the
	// template arguments stays part of it.
	EXPECT_EQ(Properties[0].Type, "TMap<int32, TObjectPtr<AOrvixTalentCard>>");
	EXPECT_EQ(Properties[0].Specifiers, std::vector<std::string>{"Transient"});
	// The escape is a single ellipsis character, which the header's doc comment must contain
	// exactly.
	EXPECT_EQ(Properties[0].Tooltip, "the keyed people from Orvix, by their number (1\u2026)");
}
