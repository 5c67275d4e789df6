// FOrvixNdiOutput (Public/OrvixNdiOutput.h): named apart from the core's OrvixNdiOutput.cpp, since
// 5.1's build tool names objects after the source file alone.
#include "OrvixNdiOutput.h"

#include "OrvixStrings.h"

#include "Core/Capture/OrvixNdiOutput.h"

FOrvixNdiOutput::FOrvixNdiOutput(Orvix::FOrvixNdiOutput& InOutput) : Output(InOutput)
{
}

bool FOrvixNdiOutput::IsRunning() const
{
	return Output.IsRunning();
}

FString FOrvixNdiOutput::GetError() const
{
	return OrvixStrings::ToEngine(Output.GetError());
}

int64 FOrvixNdiOutput::GetFramesSent() const
{
	return Output.GetFramesSent();
}

void FOrvixNdiOutput::Stop()
{
	Output.Stop();
}
