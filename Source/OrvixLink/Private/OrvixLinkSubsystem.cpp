#include "OrvixLinkSubsystem.h"

#include "OrvixCamera.h"
#include "OrvixLinkModule.h"
#include "OrvixPlayWorldPort.h"
#include "Cluster/OrvixDisplayClusterLink.h"
#include "OrvixTalentCard.h"

#include "EngineUtils.h"

#include "Core/Play/OrvixPlayDirector.h"
#include "Core/Talent/OrvixTalentCardLogic.h"

// The world port and the director that uses it: the director goes first.
struct FOrvixLinkSubsystemCore
{
	explicit FOrvixLinkSubsystemCore(UOrvixLinkSubsystem& Subsystem) : World(Subsystem), Director(World) {}

	FOrvixPlayWorldPort World;
	Orvix::FOrvixPlayDirector Director;
};

ORVIX_DEFINE_CORE_DELETER(FOrvixLinkSubsystemCore)

namespace
{
	Orvix::EOrvixWorldType ToCore(EWorldType::Type WorldType)
	{
		switch (WorldType)
		{
		case EWorldType::Game:
			return Orvix::EOrvixWorldType::Game;
		case EWorldType::Editor:
			return Orvix::EOrvixWorldType::Editor;
		case EWorldType::PIE:
			return Orvix::EOrvixWorldType::PIE;
		case EWorldType::EditorPreview:
			return Orvix::EOrvixWorldType::EditorPreview;
		case EWorldType::GamePreview:
			return Orvix::EOrvixWorldType::GamePreview;
		case EWorldType::GameRPC:
			return Orvix::EOrvixWorldType::GameRPC;
		case EWorldType::Inactive:
			return Orvix::EOrvixWorldType::Inactive;
		default:
			return Orvix::EOrvixWorldType::None;
		}
	}
}

UOrvixLinkSubsystem::UOrvixLinkSubsystem() : Core(new FOrvixLinkSubsystemCore(*this))
{
}

bool UOrvixLinkSubsystem::DoesSupportWorldType(const EWorldType::Type WorldType) const
{
	return Orvix::FOrvixPlayDirector::DoesSupportWorldType(ToCore(WorldType));
}

void UOrvixLinkSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
	UTickableWorldSubsystem::OnWorldBeginPlay(InWorld);
	FOrvixLinkModule& Module = FOrvixLinkModule::Get();
	// Before the director: the picture's name and whether this node sends it depend on the node.
	Module.DisplayCluster->JoinIfClustered();
	Core->Director.OnWorldBeginPlay(Module.Hub.GetContext());
	// The module's engine-typed reference to the camera the director chose.
	Module.ActiveCamera.Reset();
	for (TActorIterator<AOrvixCamera> Camera(&InWorld); Camera; ++Camera)
	{
		if (Module.Hub.ActiveCamera.Get() == &Camera->GetTrackedCamera())
		{
			Module.ActiveCamera = *Camera;
			break;
		}
	}
}

void UOrvixLinkSubsystem::Tick(float DeltaTime)
{
	UTickableWorldSubsystem::Tick(DeltaTime);
	Core->Director.Tick(DeltaTime, FOrvixLinkModule::Get().Hub.GetContext());
	MirrorTalentCards();
}

void UOrvixLinkSubsystem::Deinitialize()
{
	Core->Director.Deinitialize(FOrvixLinkModule::Get().Hub.GetContext());
	TalentCards.Empty();
	UTickableWorldSubsystem::Deinitialize();
}

TStatId UOrvixLinkSubsystem::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(UOrvixLinkSubsystem, STATGROUP_Tickables);
}

void UOrvixLinkSubsystem::MirrorTalentCards()
{
	// The reflected map holds the director's cards for the garbage collector and the details
	// panel; a new card is found among the world's cards by its logic.
	for (const auto& [Number, Logic] : Core->Director.GetTalentCards())
	{
		const Orvix::FOrvixTalentCardLogic* CardLogic = Logic.Get();
		if (!CardLogic)
		{
			continue;
		}
		TObjectPtr<AOrvixTalentCard>* Known = TalentCards.Find(Number);
		AOrvixTalentCard* Card = Known ? Known->Get() : nullptr;
		if (!Card || &Card->GetLogic() != CardLogic)
		{
			Card = nullptr;
			for (TActorIterator<AOrvixTalentCard> It(GetWorld()); It; ++It)
			{
				if (&It->GetLogic() == CardLogic)
				{
					Card = *It;
					break;
				}
			}
			if (!Card)
			{
				continue;
			}
			TalentCards.Add(Number, Card);
		}
		Card->RefreshStatus();
	}
}
