/*
 * Live Link source that owns the engine-client adapter and the core publisher built over it. The
 * source counts as valid once the client is attached, and each update publishes the hub's context
 * only after attachment.
 */
#include "LiveLink/OrvixLiveLinkSource.h"

#include "LiveLink/EngineLiveLinkClient.h"
#include "OrvixLinkModule.h"
#include "OrvixStrings.h"

#include "Core/LiveLink/OrvixLiveLinkPublisher.h"

#define LOCTEXT_NAMESPACE "OrvixLiveLink"

FOrvixLiveLinkSource::FOrvixLiveLinkSource() : Client(std::make_unique<FEngineLiveLinkClient>())
{
	// The publisher refers to the client, so the client is built first; being declared first, it
	// is also destroyed last.
	Publisher = std::make_unique<Orvix::FOrvixLiveLinkPublisher>(*Client);
}

FOrvixLiveLinkSource::~FOrvixLiveLinkSource() = default;

void FOrvixLiveLinkSource::ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid)
{
	Client->Attach(InClient, InSourceGuid);
}

void FOrvixLiveLinkSource::Update()
{
	// The client updates its sources on the game thread, where the receiver lives.
	if (Client->IsAttached())
	{
		Publisher->Publish(FOrvixLinkModule::Get().Hub.GetContext());
	}
}

bool FOrvixLiveLinkSource::IsSourceStillValid() const
{
	return Client->IsAttached();
}

bool FOrvixLiveLinkSource::RequestSourceShutdown()
{
	// The publisher decides whether the source may shut down now.
	return Publisher->RequestShutdown();
}

FText FOrvixLiveLinkSource::GetSourceType() const
{
	return LOCTEXT("SourceType", "Orvix Link");
}

FText FOrvixLiveLinkSource::GetSourceMachineName() const
{
	return FText::FromString(FString::Printf(TEXT("UDP %d"), FOrvixLinkModule::Get().Hub.Receiver.GetBoundPort()));
}

FText FOrvixLiveLinkSource::GetSourceStatus() const
{
	return FText::FromString(OrvixStrings::ToEngine(Publisher->GetStatus()));
}

#if ORVIX_LIVE_LINK_SOURCE_TOOLTIP
FText FOrvixLiveLinkSource::GetSourceToolTip() const
{
	return GetSourceStatus();
}
#endif

#undef LOCTEXT_NAMESPACE
