#pragma once

#include "Core/Capture/Send/NdiSendEntries.h"
#include "Core/Ndi/OrvixNdiApi.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Orvix::Test
{
	// One frame as the fake NDI send saw it.
	struct FSentFrame
	{
		NDIlib_video_frame_v2_t Header{};
		std::vector<uint8_t> Bytes;
	};

	// The four NDI send entries as plain functions over one process-wide record, so a test can
	// watch what the sender passes and hold a send open. Reset at the start of each test.
	class FFakeNdiSend
	{
	public:
		static void Reset();

		// The four functions below as a loaded runtime's entries.
		static FOrvixNdiSendEntries Entries();

		static bool Initialize();
		static NDIlib_send_instance_t SendCreate(const NDIlib_send_create_t* Settings);
		static void SendVideoV2(NDIlib_send_instance_t Instance, const NDIlib_video_frame_v2_t* Frame);
		static void SendDestroy(NDIlib_send_instance_t Instance);
		static int SendGetNoConnections(NDIlib_send_instance_t Instance, uint32_t TimeoutMs);
		static bool SendGetTally(NDIlib_send_instance_t Instance, NDIlib_tally_t* Tally, uint32_t TimeoutMs);
		static void SendAddConnectionMetadata(NDIlib_send_instance_t Instance, const NDIlib_metadata_frame_t* Metadata);

		// What the runtime says of the receivers from now on (0 and off air until set).
		static void SetReceivers(int Count, NDIlib_tally_t Tally);
		// Calls of the connection count and tally entries, and their longest timeout.
		static int32_t ReceiverPolls();
		static uint32_t LongestPollTimeoutMs();
		static std::vector<std::string> ConnectionMetadata();

		static void SetFailCreate(bool bFail);
		// While closed, a send waits (bounded) until the gate opens.
		static void SetGateOpen(bool bOpen);
		// Waits (bounded) until a send is inside the fake; false on time-out.
		static bool WaitForSendInProgress();

		static std::vector<FSentFrame> TakeFrames();
		static std::string LastCreateName();
		static NDIlib_send_create_t LastCreateSettings();
		static int32_t CreateCount();
		static int32_t DestroyCount();
		static int32_t SendCount();
		// A destroy came while a send was still inside the fake.
		static bool DestroyedDuringSend();
	};
}
