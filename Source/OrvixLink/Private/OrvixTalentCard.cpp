#include "OrvixTalentCard.h"

#include "OrvixLinkModule.h"
#include "OrvixStrings.h"
#include "OrvixTalentCardPort.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "UObject/ConstructorHelpers.h"

#include "Core/Talent/OrvixTalentCardLogic.h"
#include "Core/Talent/TalentCardPlacement.h"

// The core's view of the card and the behaviour it drives (video receiver, frame buffer). Members
// in this order: the logic refers to the port, so it is destroyed first (joining the receiver).
struct FOrvixTalentCardCore
{
	explicit FOrvixTalentCardCore(AOrvixTalentCard& Card) : Port(Card), Logic(Port) {}

	FOrvixTalentCardPort Port;
	Orvix::FOrvixTalentCardLogic Logic;
};

ORVIX_DEFINE_CORE_DELETER(FOrvixTalentCardCore)

namespace
{
	// A packaged game has no editor data to build the talent material from.
	const TCHAR* const NoMaterialStatus =
		TEXT("Cannot show the talent: its material is built from editor data, which a packaged game does not have "
			 "(run the project in the editor).");
	const char* const NoMaterialMarker = "no talent material";
}

AOrvixTalentCard::AOrvixTalentCard(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
	, Core(new FOrvixTalentCardCore(*this))
{
	PrimaryActorTick.bCanEverTick = false;

	Card = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Card"));
	SetRootComponent(Card);

	// One finder for the process, which keeps the plane referenced.
	static const FString PlanePath = OrvixStrings::ToEngine(Orvix::FTalentCardPlacement::PlaneMeshPath);
	static ConstructorHelpers::FObjectFinder<UStaticMesh> Plane(*PlanePath);
	if (Plane.Succeeded())
	{
		Card->SetStaticMesh(Plane.Object);
	}

	Card->SetMobility(EComponentMobility::Movable);
	Card->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Card->SetGenerateOverlapEvents(false);
	Card->SetCastShadow(true);
	// Seen in reflections; a hidden card (no talent, no picture) casts no shadow either.
	Card->bVisibleInReflectionCaptures = true;
	Card->bCastHiddenShadow = false;
	Card->SetCanEverAffectNavigation(false);
}

void AOrvixTalentCard::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Core->Logic.EndPlay();
	AActor::EndPlay(EndPlayReason);
}

Orvix::FOrvixTalentCardLogic& AOrvixTalentCard::GetLogic() const
{
	return Core->Logic;
}

void AOrvixTalentCard::RefreshStatus()
{
	if (!Material)
	{
		// Without a material the card never shows: that reason matters more than the receiver's
		// status, which the core would show. The log says it once per process.
		static bool bReported = false;
		if (!bReported)
		{
			bReported = true;
			UE_LOG(LogOrvixTalent, Warning, TEXT("%s"), NoMaterialStatus);
		}
		if (ShownStatus != NoMaterialMarker)
		{
			ShownStatus = NoMaterialMarker;
			Status = NoMaterialStatus;
		}
		return;
	}
	const std::string& Current = Core->Logic.GetStatus();
	if (Current != ShownStatus)
	{
		ShownStatus = Current;
		Status = OrvixStrings::ToEngine(ShownStatus);
	}
}
