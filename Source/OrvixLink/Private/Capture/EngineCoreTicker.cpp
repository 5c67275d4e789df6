#include "Capture/EngineCoreTicker.h"

#include "OrvixStrings.h"

FEngineCoreTicker::~FEngineCoreTicker()
{
	for (const auto& Entry : Registrations)
	{
		FTSTicker::RemoveTicker(Entry.second);
	}
}

Orvix::FOrvixTickerHandle FEngineCoreTicker::AddTicker(std::string_view Name, float DelaySeconds, std::function<bool(float DeltaTime)> Tick)
{
	const FString TickerName = OrvixStrings::ToEngine(Name);
	const Orvix::FOrvixTickerHandle Handle = NextHandle++;
	// A tick that ends its registration by returning false leaves a stale handle here, which
	// the engine's weak handle makes harmless to remove later.
	Registrations.emplace(Handle,
		FTSTicker::GetCoreTicker().AddTicker(
			*TickerName, DelaySeconds, [Tick = std::move(Tick)](float DeltaTime) { return Tick(DeltaTime); }));
	return Handle;
}

void FEngineCoreTicker::RemoveTicker(Orvix::FOrvixTickerHandle Handle)
{
	const auto Found = Registrations.find(Handle);
	if (Found == Registrations.end())
	{
		return;
	}
	FTSTicker::RemoveTicker(Found->second);
	Registrations.erase(Found);
}
