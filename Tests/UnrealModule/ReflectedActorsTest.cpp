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

	std::string Literal(bool bValue)
	{
		return bValue ? "true" : "false";
	}
}

TEST(FReflectedActorsTest, CameraPropertiesAreEditableInOrderWithTheCoreDefaults)
{
	const std::vector<FReflectedProperty> Properties =
		ReadReflectedProperties(ReadTextFile(ModuleDir + "/Public/OrvixCamera.h"));
	const Orvix::FOrvixCameraProperties Defaults;

	struct FExpected
	{
		const char* Name;
		const char* Type;
		std::string Default;
	};
	const std::vector<FExpected> Editable = {
		{"StageOrigin", "TObjectPtr<AActor>", ""},
		{"OriginOffset", "FVector", "FVector(0.0, 0.0, 0.0)"},
		{"OriginYaw", "float", Defaults.OriginYaw == 0.0f ? "0.0f" : "?"},
		{"bFollowInEditor", "bool", Literal(Defaults.bFollowInEditor)},
		{"bFollowLens", "bool", Literal(Defaults.bFollowLens)},
	};
	ASSERT_EQ(Properties.size(), Editable.size() + 1);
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
		EXPECT_FALSE(Property.Tooltip.empty());
	}

	const FReflectedProperty& Status = Properties.back();
	EXPECT_EQ(Status.Name, "Status");
	EXPECT_TRUE(Status.Has("VisibleAnywhere"));
	EXPECT_TRUE(Status.Has("Transient"));
	EXPECT_FALSE(Status.Has("BlueprintReadOnly"));
	EXPECT_FALSE(Status.Has("BlueprintReadWrite"));
	EXPECT_EQ(Status.Tooltip, "What the link is doing (read only).");
}

TEST(FReflectedActorsTest, TalentCardKeepsItsObjectsTransientAndOutOfThePanel)
{
	const std::string Header = ReadTextFile(ModuleDir + "/Public/OrvixTalentCard.h");
	const std::vector<FReflectedProperty> Properties = ReadReflectedProperties(Header);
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
		EXPECT_EQ(Property.Specifiers, std::vector<std::string>{"Transient"});
	}
	// A transient class: no card is ever saved with a level.
	EXPECT_NE(Header.find("UCLASS(Transient,"), std::string::npos);
}

TEST(FReflectedActorsTest, SubsystemHoldsItsCardsForTheCollectorOnly)
{
	const std::vector<FReflectedProperty> Properties =
		ReadReflectedProperties(ReadTextFile(ModuleDir + "/Public/OrvixLinkSubsystem.h"));
	ASSERT_EQ(Properties.size(), 1u);
	EXPECT_EQ(Properties[0].Name, "TalentCards");
	EXPECT_EQ(Properties[0].Type, "TMap<int32, TObjectPtr<AOrvixTalentCard>>");
	EXPECT_EQ(Properties[0].Specifiers, std::vector<std::string>{"Transient"});
	EXPECT_EQ(Properties[0].Tooltip, "the keyed people from Orvix, by their number (1\u2026)");
}
