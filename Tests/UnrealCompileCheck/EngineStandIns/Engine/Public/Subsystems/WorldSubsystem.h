#pragma once

// Mirrors Engine/Public/Subsystems/WorldSubsystem.h, 5.1-5.8: the tickable world subsystem.
#include "Engine/EngineTypes.h"
#include "Stats/Stats.h"

class FSubsystemCollectionBase;
class UWorld;

class UWorldSubsystem : public UObject
{
public:
	virtual void Initialize(FSubsystemCollectionBase& Collection);
	virtual void Deinitialize();
	virtual void OnWorldBeginPlay(UWorld& InWorld);
	UWorld* GetWorld() const override final;

protected:
	virtual bool DoesSupportWorldType(const EWorldType::Type WorldType) const;
};

class FTickableGameObject
{
public:
	virtual ~FTickableGameObject();
	virtual void Tick(float DeltaTime) = 0;
	virtual TStatId GetStatId() const = 0;
};

// Ticks from Initialize to Deinitialize (both switch it), in its own world, not while paused.
class UTickableWorldSubsystem : public UWorldSubsystem, public FTickableGameObject
{
public:
	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void Tick(float DeltaTime) override;
	TStatId GetStatId() const override = 0;
};
