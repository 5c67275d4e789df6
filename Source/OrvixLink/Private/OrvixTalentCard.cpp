/*
 * A talent card actor: a plane mesh styled by the core's component setup, with the core's card
 * logic behind it. The constructor builds the core (port, logic, status copy) and the mesh.
 * EndPlay lets the logic finish before the engine's own EndPlay. RefreshStatus, which the
 * subsystem calls each tick, copies the logic's status into the reflected Status property only
 * when the status copy reports a change.
 */
#include "OrvixTalentCard.h"

#include "OrvixStrings.h"
#include "OrvixTalentCardPort.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "UObject/ConstructorHelpers.h"

#include "Core/Platform/StatusCopy.h"
#include "Core/Talent/OrvixTalentCardLogic.h"
#include "Core/Talent/TalentCardPlacement.h"
#include "Core/Talent/TalentCardSetup.h"

// The core's view of the card and the behaviour it drives (video receiver, frame buffer). Members
// in this order: the logic refers to the port, so it is destroyed first (joining the receiver).
struct FOrvixTalentCardCore
{
	// The status copy starts from the actor's current Status text, converted to UTF-8.
	explicit FOrvixTalentCardCore(AOrvixTalentCard& Card) : Port(Card), Logic(Port), StatusCopy(OrvixStrings::ToCore(Card.Status)) {}

	FOrvixTalentCardPort Port;
	Orvix::FOrvixTalentCardLogic Logic;
	Orvix::FOrvixStatusCopy StatusCopy;
};

ORVIX_DEFINE_CORE_DELETER(FOrvixTalentCardCore)

AOrvixTalentCard::AOrvixTalentCard(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer), Core(new FOrvixTalentCardCore(*this))
{
	// The card never ticks itself; the subsystem refreshes its status from outside.
	PrimaryActorTick.bCanEverTick = false;

	Card = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Card"));
	SetRootComponent(Card);

	// One finder for the process, which keeps the plane referenced.
	static const FString PlanePath = OrvixStrings::ToEngine(Orvix::FTalentCardPlacement::PlaneMeshPath);
	static ConstructorHelpers::FObjectFinder<UStaticMesh> Plane(*PlanePath);
	// When the plane is not found, the card has no mesh, but the component settings below still
	// apply.
	if (Plane.Succeeded())
	{
		Card->SetStaticMesh(Plane.Object);
	}

	const Orvix::FTalentCardComponentSetup& Setup = Orvix::TalentCardComponentSetup;
	Card->SetMobility(Setup.bMovable ? EComponentMobility::Movable : EComponentMobility::Static);
	Card->SetCollisionEnabled(Setup.bCollides ? ECollisionEnabled::QueryAndPhysics : ECollisionEnabled::NoCollision);
	Card->SetGenerateOverlapEvents(Setup.bGeneratesOverlapEvents);
	Card->SetCastShadow(Setup.bCastsShadow);
	Card->bVisibleInReflectionCaptures = Setup.bVisibleInReflectionCaptures;
	Card->bCastHiddenShadow = Setup.bCastsHiddenShadow;
	Card->SetCanEverAffectNavigation(Setup.bAffectsNavigation);
}

void AOrvixTalentCard::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The logic ends first, while the actor and its components still exist.
	Core->Logic.EndPlay();
	AActor::EndPlay(EndPlayReason);
}

Orvix::FOrvixTalentCardLogic& AOrvixTalentCard::GetLogic() const
{
	return Core->Logic;
}

void AOrvixTalentCard::RefreshStatus()
{
	if (Core->StatusCopy.Changed(Core->Logic.GetStatus()))
	{
		Status = OrvixStrings::ToEngine(Core->StatusCopy.GetShown());
	}
}
