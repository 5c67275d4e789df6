/*
 * Exercises the host engine's frame loop and world lifecycle through recording doubles that append
 * each call to a shared journal, so each test compares an exact sequence. The fixture registers a
 * subsystem class named Director whose predicate rejects editor worlds. Each test then creates a
 * world, spawns actors and drives Engine.Tick or the world's play calls. The expected journals pin
 * the order: actor ticks, then subsystem ticks, then the core ticker, then the render phase. On
 * destroy, Deinitialize comes before every EndPlay.
 */
#include "Host/Engine/HostEngine.h"

#include "Core/Platform/FrameCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvix
{
	namespace
	{
		using FJournal = std::vector<std::string>;

		// Logs BeginPlay, Tick and EndPlay with its name; bViewportsOnly is its answer to
		// ShouldTickIfViewportsOnly, which decides whether it ticks in an editor world.
		class FRecordingActor final : public Host::FHostActor
		{
		public:
			FRecordingActor(Host::FHostWorld& InWorld, std::string InName, FJournal& InJournal, bool bInViewportsOnly)
				: FHostActor(InWorld, std::move(InName)), Journal(InJournal), bViewportsOnly(bInViewportsOnly)
			{
				// Set so the actor is eligible for ticking; the frame-order tests expect its Tick
				// entries.
				bCanEverTick = true;
			}
			bool ShouldTickIfViewportsOnly() const override { return bViewportsOnly; }
			void BeginPlay() override { Journal.push_back("BeginPlay " + GetName()); }
			void Tick(float) override { Journal.push_back("Tick " + GetName()); }
			void EndPlay() override { Journal.push_back("EndPlay " + GetName()); }

		private:
			FJournal& Journal;
			bool bViewportsOnly;
		};

		// Subsystem double created by the fixture's Director factory; it logs begin-play, each
		// tick and deinitialize.
		class FRecordingSubsystem final : public Host::IHostWorldSubsystem
		{
		public:
			explicit FRecordingSubsystem(FJournal& InJournal) : Journal(InJournal) {}
			void OnWorldBeginPlay(Host::FHostWorld&) override { Journal.push_back("OnWorldBeginPlay"); }
			void Tick(float) override { Journal.push_back("Subsystem"); }
			void Deinitialize() override { Journal.push_back("Deinitialize"); }

		private:
			FJournal& Journal;
		};

		class FHostEngineTest : public testing::Test
		{
		protected:
			void SetUp() override
			{
				// The predicate keeps Director out of Editor worlds only, so PIE and Game worlds
				// each get one FRecordingSubsystem writing to Journal. It is registered before any
				// test creates a world.
				Engine.RegisterSubsystemClass({"Director", [](Host::EWorldType Type) { return Type != Host::EWorldType::Editor; },
					[this](Host::FHostWorld&) { return std::make_unique<FRecordingSubsystem>(Journal); }});
			}

			// Declared before Engine, so it is destroyed after it, and the references held by
			// actors and subsystems stay valid while the engine tears its worlds down.
			FJournal Journal;
			Host::FHostEngine Engine;
		};
	}

	TEST_F(FHostEngineTest, FramePhasesRunInOrderOncePerFrame)
	{
		Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::PIE);
		World.SpawnActor<FRecordingActor>("A", FTransform::Identity(), Journal, false);
		World.BeginPlay();
		Engine.GetCoreTicker().AddTicker("Core", [this](float) {
			Journal.push_back("Ticker " + std::to_string(FFrameCounter::Get()));
			return true;
		});
		Engine.GetRenderPhase().AddTicker("Render", [this](float) {
			Journal.push_back("Render");
			return true;
		});
		// Drops the BeginPlay entries so that only one frame's calls are compared.
		Journal.clear();

		const uint64_t Before = FFrameCounter::Get();
		Engine.Tick(0.016f);
		EXPECT_EQ(FFrameCounter::Get(), Before + 1);
		// The core ticker already sees Before + 1, so within Engine.Tick the frame counter steps
		// before the tickers run.
		EXPECT_EQ(Journal, (FJournal{"Tick A", "Subsystem", "Ticker " + std::to_string(Before + 1), "Render"}));
	}

	TEST_F(FHostEngineTest, EditorWorldTicksOnlyViewportActorsAndHasNoDirector)
	{
		Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::Editor);
		World.SpawnActor<FRecordingActor>("Follows", FTransform::Identity(), Journal, true);
		World.SpawnActor<FRecordingActor>("Waits", FTransform::Identity(), Journal, false);
		// No BeginPlay is called on this editor world, yet the viewports-only actor still ticks
		// and the other does not.
		Engine.Tick(0.016f);
		EXPECT_EQ(Journal, (FJournal{"Tick Follows"}));
		EXPECT_EQ(World.FindSubsystem<FRecordingSubsystem>(), nullptr);
		EXPECT_FALSE(World.IsGameWorld());
	}

	TEST_F(FHostEngineTest, PlayStartsWithSubsystemsAndEndsWithThem)
	{
		Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::Game);
		World.SpawnActor<FRecordingActor>("A", FTransform::Identity(), Journal, false);
		World.BeginPlay();
		// Spawned after BeginPlay, Late gets its BeginPlay on spawn, as the journal order shows.
		World.SpawnActor<FRecordingActor>("Late", FTransform::Identity(), Journal, false);
		EXPECT_TRUE(World.HasBegunPlay());
		Engine.DestroyWorld(World);
		// OnWorldBeginPlay precedes any actor BeginPlay; on destroy, Deinitialize runs before the
		// actors' EndPlay, which follow spawn order.
		EXPECT_EQ(Journal, (FJournal{"OnWorldBeginPlay", "BeginPlay A", "BeginPlay Late", "Deinitialize", "EndPlay A", "EndPlay Late"}));
	}

	TEST_F(FHostEngineTest, DestroyedActorsReadAsGoneAtOnce)
	{
		Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::PIE);
		// The controller brings a pawn, which is why one actor remains after Target is destroyed.
		Host::FHostPlayerController& Controller = World.CreatePlayerController();
		auto Target = World.SpawnActor<Host::FHostActor>("Target", FTransform::Identity());
		Controller.SetViewTarget(*Target, {});
		EXPECT_TRUE(Controller.IsViewTarget(*Target));
		World.DestroyActor(*Target);
		// A second destroy of the same actor must be harmless.
		World.DestroyActor(*Target);
		// The view target reads null at once, without waiting for a tick.
		EXPECT_EQ(Controller.GetViewTarget(), nullptr);
		EXPECT_FALSE(Controller.IsViewTarget(*Target));
		EXPECT_EQ(World.GetActors().size(), 1u) << "only the pawn is left";
	}

	TEST_F(FHostEngineTest, ActorDestroyedByAnotherDuringTheTickIsNotTicked)
	{
		Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::PIE);
		// A shared slot lets the Killer, spawned first, reach the Victim that is spawned after it.
		auto Victim = std::make_shared<std::shared_ptr<FRecordingActor>>();
		class FKiller final : public Host::FHostActor
		{
		public:
			FKiller(Host::FHostWorld& InWorld, std::string InName, std::shared_ptr<std::shared_ptr<FRecordingActor>> InVictim)
				: FHostActor(InWorld, std::move(InName)), VictimRef(std::move(InVictim))
			{
				bCanEverTick = true;
			}
			// Destroys the victim in the same tick pass, before the victim's own turn comes.
			void Tick(float) override { GetHostWorld().DestroyActor(**VictimRef); }

		private:
			std::shared_ptr<std::shared_ptr<FRecordingActor>> VictimRef;
		};
		World.SpawnActor<FKiller>("Killer", FTransform::Identity(), Victim);
		*Victim = World.SpawnActor<FRecordingActor>("Victim", FTransform::Identity(), Journal, false);
		Engine.Tick(0.016f);
		// The killer logs nothing, so the subsystem's entry is the only one.
		EXPECT_EQ(Journal, (FJournal{"Subsystem"})) << "the victim is not ticked";
	}

	// First removes Second by handle and adds Added during the first tick, and returning false
	// drops a ticker after it runs. Added runs only from the next tick on, and then drops itself.
	// The last RemoveTicker on a handle already removed must not fail on an empty ticker.
	TEST(FHostTickerTest, RemovalByHandleOrByFalseAndAdditionsDuringATick)
	{
		Host::FHostTicker Ticker;
		FJournal Journal;
		// Zero until AddTicker returns; First reads it only inside Tick, and by then it holds the
		// real handle.
		Host::FHostTicker::FHandle Second = 0;
		Ticker.AddTicker("First", [&](float) {
			Journal.push_back("First");
			Ticker.RemoveTicker(Second);
			Ticker.AddTicker("Added", [&](float) {
				Journal.push_back("Added");
				return false;
			});
			return false;
		});
		Second = Ticker.AddTicker("Second", [&](float) {
			Journal.push_back("Second");
			return true;
		});
		Ticker.Tick(0.0f);
		EXPECT_EQ(Journal, (FJournal{"First"}));
		Ticker.Tick(0.0f);
		EXPECT_EQ(Journal, (FJournal{"First", "Added"}));
		Ticker.Tick(0.0f);
		EXPECT_EQ(Ticker.GetCount(), 0u);
		Ticker.RemoveTicker(Second);
	}
}
