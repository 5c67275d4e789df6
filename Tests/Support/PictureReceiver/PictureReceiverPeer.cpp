// The receiving process of the picture output's end-to-end test and benchmark:
//   PictureReceiverPeer <name suffix> <out file> <frames> <seconds>
// finds the first source whose name ends with the suffix through the talent side's runtime
// load, receives that many video frames (at most for that long) and writes the last one to the
// file: xres, yres, FourCC, stride (four little-endian int32), then stride x yres bytes.
// Prints the frames received; exits 0 when all arrived.
#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/OrvixNdiApi.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	using FClock = std::chrono::steady_clock;

	bool EndsWith(const std::string& Text, const std::string& Suffix)
	{
		return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
	}
}

int main(int ArgC, char** ArgV)
{
	if (ArgC != 5)
	{
		std::fprintf(stderr, "usage: PictureReceiverPeer <name suffix> <out file> <frames> <seconds>\n");
		return 2;
	}
	const std::string Suffix = ArgV[1];
	const std::string OutPath = ArgV[2];
	const int Wanted = std::atoi(ArgV[3]);
	const auto End = FClock::now() + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(std::atof(ArgV[4])));

	const Orvix::FNdiReceiveRuntime& Runtime = Orvix::GetNdiReceiveRuntime();
	if (!Runtime.bReady)
	{
		std::fprintf(stderr, "PictureReceiverPeer: %s\n", Runtime.Error.c_str());
		return 3;
	}
	const NDIlib_find_create_t FindSettings{true, nullptr, nullptr};
	NDIlib_find_instance_t Finder = Runtime.FindCreateV2(&FindSettings);
	std::string Name;
	while (Name.empty() && FClock::now() < End)
	{
		Runtime.FindWaitForSources(Finder, 100);
		uint32_t Count = 0;
		const NDIlib_source_t* Sources = Runtime.FindGetCurrentSources(Finder, &Count);
		for (uint32_t Index = 0; Index < Count && Name.empty(); ++Index)
		{
			if (EndsWith(Sources[Index].p_ndi_name, Suffix))
			{
				Name = Sources[Index].p_ndi_name;
			}
		}
	}
	if (Name.empty())
	{
		std::fprintf(stderr, "PictureReceiverPeer: no source ends with %s\n", Suffix.c_str());
		return 4;
	}

	NDIlib_recv_create_v3_t Settings{};
	Settings.source_to_connect_to.p_ndi_name = Name.c_str();
	Settings.color_format = Orvix::Ndi::ColorFormatBgrxBgra;
	Settings.bandwidth = Orvix::Ndi::BandwidthHighest;
	Settings.p_ndi_recv_name = "Orvix Link";
	NDIlib_recv_instance_t Receiver = Runtime.RecvCreateV3(&Settings);
	int Received = 0;
	while (Receiver != nullptr && Received < Wanted && FClock::now() < End)
	{
		NDIlib_video_frame_v2_t Video{};
		if (Runtime.RecvCaptureV2(Receiver, &Video, nullptr, nullptr, 100) != Orvix::Ndi::FrameTypeVideo)
		{
			continue;
		}
		++Received;
		if (Received == Wanted)
		{
			std::ofstream Out(OutPath, std::ios::binary);
			const int32_t Header[4] = {Video.xres, Video.yres, Video.FourCC, Video.line_stride_in_bytes};
			Out.write(reinterpret_cast<const char*>(Header), sizeof(Header));
			Out.write(reinterpret_cast<const char*>(Video.p_data), static_cast<std::streamsize>(Video.line_stride_in_bytes) * Video.yres);
		}
		Runtime.RecvFreeVideoV2(Receiver, &Video);
	}
	std::printf("%d\n", Received);
	if (Receiver != nullptr)
	{
		Runtime.RecvDestroy(Receiver);
	}
	Runtime.FindDestroy(Finder);
	return Received == Wanted ? 0 : 5;
}
