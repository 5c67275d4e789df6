// FOrvixNdiInput (Public/OrvixNdiInput.h): named apart from the core's OrvixNdiInput.cpp, since
// 5.1's build tool names objects after the source file alone.
#include "OrvixNdiInput.h"

#include "OrvixStrings.h"

#include "Core/Ndi/OrvixNdiInput.h"

#include <cstring>

FOrvixNdiInput::FOrvixNdiInput(const FString& SourceSuffix)
	: Input(std::make_unique<Orvix::FOrvixNdiInput>(OrvixStrings::ToCore(SourceSuffix)))
{
}

FOrvixNdiInput::~FOrvixNdiInput() = default;

bool FOrvixNdiInput::Fetch(TArray<uint8>& OutBytes, int32& OutWidth, int32& OutHeight)
{
	Orvix::FOrvixFrameBytes Bytes;
	int32_t Width = 0;
	int32_t Height = 0;
	// Fails both when the core reports no frame and when it reports one without a byte buffer, so
	// OutBytes, OutWidth and OutHeight change only on success.
	if (!Input->Fetch(Bytes, Width, Height) || !Bytes)
	{
		return false;
	}
	// The array is resized without zeroing because memcpy overwrites every byte; the size is
	// narrowed to int32, the engine array's count type.
	OutBytes.SetNumUninitialized(static_cast<int32>(Bytes->size()));
	std::memcpy(OutBytes.GetData(), Bytes->data(), Bytes->size());
	OutWidth = Width;
	OutHeight = Height;
	return true;
}

double FOrvixNdiInput::SecondsSinceFrame() const
{
	return Input->SecondsSinceFrame();
}

FString FOrvixNdiInput::GetStatus() const
{
	return OrvixStrings::ToEngine(Input->GetStatus());
}

void FOrvixNdiInput::Stop()
{
	Input->Stop();
}
