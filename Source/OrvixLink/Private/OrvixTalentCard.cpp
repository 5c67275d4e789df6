#include "OrvixTalentCard.h"

#include "OrvixEngineMath.h"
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

void FOrvixTalentCardCoreDeleter::operator()(FOrvixTalentCardCore* Core) const
{
	delete Core;
}

namespace
{
	// A packaged game has no editor data to build the talent material from.
	const TCHAR* const NoMaterialStatus =
		TEXT("Cannot show the talent: its material is built from editor data, which a packaged game does not have "
			 "(run the project in the editor).");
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

void AOrvixTalentCard::StartTalent(int32 TalentNumber)
{
	Core->Logic.StartTalent(TalentNumber);
	if (!Material)
	{
		// Once per process in the log, and on the card for as long as it lives.
		static bool bReported = false;
		if (!bReported)
		{
			bReported = true;
			UE_LOG(LogOrvixTalent, Warning, TEXT("%s"), NoMaterialStatus);
		}
		Status = NoMaterialStatus;
	}
}

void AOrvixTalentCard::UpdateTalent(const Orvix::FOrvixTalentPose& Pose, const FTransform& Stage, bool bTalentLive)
{
	Core->Logic.UpdateTalent(Pose, OrvixEngineMath::ToCore(Stage), bTalentLive);
	CopyStatus();
}

Orvix::FOrvixTalentCardLogic& AOrvixTalentCard::GetLogic() const
{
	return Core->Logic;
}

void AOrvixTalentCard::CopyStatus()
{
	if (!Material)
	{
		// The core would show the receiver's status; the reason the card stays hidden matters more.
		Status = NoMaterialStatus;
		return;
	}
	const std::string& Current = Core->Logic.GetStatus();
	if (Current != ShownStatus)
	{
		ShownStatus = Current;
		Status = OrvixStrings::ToEngine(ShownStatus);
	}
}
