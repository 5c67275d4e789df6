/*
 * Stands in for the NDI send library's entry points in tests, recording every create, destroy,
 * sent frame, poll and metadata in one process-wide state behind a single mutex. Entries hands the
 * output these functions; tests call Reset in setup, then read the counts and frames back.
 * SendVideoV2 can be held at a gate: it raises SendsInProgress first, so WaitForSendInProgress
 * sees a send in flight, and a destroy in that window sets the sticky flag.
 */
#include "FakeNdiSend.h"

#include <algorithm>
#include <chrono>

namespace Orvix::Test
{
	namespace
	{
		struct FState
		{
			std::mutex Lock;
			// Signalled both when a send starts or ends and when the gate changes.
			std::condition_variable Changed;
			std::vector<FSentFrame> Frames;
			std::string CreateName;
			NDIlib_send_create_t CreateSettings{};
			int32_t Creates = 0;
			int32_t Destroys = 0;
			int32_t Sends = 0;
			int32_t SendsInProgress = 0;
			bool bFailCreate = false;
			bool bGateOpen = true;
			bool bDestroyedDuringSend = false;
			int Receivers = 0;
			NDIlib_tally_t Tally{};
			int32_t ReceiverPolls = 0;
			uint32_t LongestPollTimeoutMs = 0;
			std::vector<std::string> ConnectionMetadata;
		};

		// One instance for the process, built on first use and shared by every test.
		FState& State()
		{
			static FState Instance;
			return Instance;
		}

		// Its address is the instance handle SendCreate returns.
		int SenderToken = 0;
		// Bounds every wait, so a gate left closed or a send that never starts ends the wait after
		// 20 s instead of blocking the test.
		constexpr auto WaitBound = std::chrono::seconds(20);
	}

	void FFakeNdiSend::Reset()
	{
		FState& S = State();
		std::lock_guard<std::mutex> Guard(S.Lock);
		S.Frames.clear();
		S.CreateName.clear();
		S.CreateSettings = {};
		// Gate open and creates allowed again, so one test's setup cannot leak into the next.
		S.Creates = S.Destroys = S.Sends = S.SendsInProgress = 0;
		S.bFailCreate = false;
		S.bGateOpen = true;
		S.bDestroyedDuringSend = false;
		S.Receivers = 0;
		S.Tally = {};
		S.ReceiverPolls = 0;
		S.LongestPollTimeoutMs = 0;
		S.ConnectionMetadata.clear();
	}

	FOrvixNdiSendEntries FFakeNdiSend::Entries()
	{
		// Its address gives a non-null library handle without loading a library.
		static int FakeLibrary = 0;
		FOrvixNdiSendEntries Result;
		Result.LibraryHandle = &FakeLibrary;
		Result.Initialize = &FFakeNdiSend::Initialize;
		Result.SendCreate = &FFakeNdiSend::SendCreate;
		Result.SendDestroy = &FFakeNdiSend::SendDestroy;
		Result.SendVideoV2 = &FFakeNdiSend::SendVideoV2;
		Result.SendGetNoConnections = &FFakeNdiSend::SendGetNoConnections;
		Result.SendGetTally = &FFakeNdiSend::SendGetTally;
		Result.SendAddConnectionMetadata = &FFakeNdiSend::SendAddConnectionMetadata;
		return Result;
	}

	bool FFakeNdiSend::Initialize()
	{
		return true;
	}

	NDIlib_send_instance_t FFakeNdiSend::SendCreate(const NDIlib_send_create_t* Settings)
	{
		FState& S = State();
		std::lock_guard<std::mutex> Guard(S.Lock);
		++S.Creates;
		S.CreateName = Settings->p_ndi_name != nullptr ? Settings->p_ndi_name : "";
		S.CreateSettings = *Settings;
		// The name is copied, and the stored pointer cleared, so LastCreateSettings never hands
		// back the caller's pointer.
		S.CreateSettings.p_ndi_name = nullptr;
		// The create counts even when it is made to fail.
		return S.bFailCreate ? nullptr : &SenderToken;
	}

	void FFakeNdiSend::SendVideoV2(NDIlib_send_instance_t /*Instance*/, const NDIlib_video_frame_v2_t* Frame)
	{
		FState& S = State();
		std::unique_lock<std::mutex> Guard(S.Lock);
		// Counted and announced before waiting at the gate, so WaitForSendInProgress sees a send
		// held there.
		++S.SendsInProgress;
		S.Changed.notify_all();
		// After 20 s the send goes on even with the gate closed.
		S.Changed.wait_for(Guard, WaitBound, [&S] { return S.bGateOpen; });
		FSentFrame Sent;
		Sent.Header = *Frame;
		// Bytes copied are stride times rows; a negative height copies none.
		const size_t Bytes = static_cast<size_t>(Frame->line_stride_in_bytes) * static_cast<size_t>(Frame->yres > 0 ? Frame->yres : 0);
		Sent.Bytes.assign(Frame->p_data, Frame->p_data + Bytes);
		S.Frames.push_back(std::move(Sent));
		++S.Sends;
		--S.SendsInProgress;
		S.Changed.notify_all();
	}

	void FFakeNdiSend::SendDestroy(NDIlib_send_instance_t /*Instance*/)
	{
		FState& S = State();
		std::lock_guard<std::mutex> Guard(S.Lock);
		++S.Destroys;
		// Once set, the flag stays until Reset.
		S.bDestroyedDuringSend = S.bDestroyedDuringSend || S.SendsInProgress > 0;
	}

	int FFakeNdiSend::SendGetNoConnections(NDIlib_send_instance_t /*Instance*/, uint32_t TimeoutMs)
	{
		FState& S = State();
		std::lock_guard<std::mutex> Guard(S.Lock);
		++S.ReceiverPolls;
		// The longest timeout is kept across both receiver polls and tally polls.
		S.LongestPollTimeoutMs = (std::max)(S.LongestPollTimeoutMs, TimeoutMs);
		return S.Receivers;
	}

	bool FFakeNdiSend::SendGetTally(NDIlib_send_instance_t /*Instance*/, NDIlib_tally_t* Tally, uint32_t TimeoutMs)
	{
		FState& S = State();
		std::lock_guard<std::mutex> Guard(S.Lock);
		S.LongestPollTimeoutMs = (std::max)(S.LongestPollTimeoutMs, TimeoutMs);
		*Tally = S.Tally;
		// Always returns false, while still filling Tally with the stored value.
		return false;
	}

	void FFakeNdiSend::SendAddConnectionMetadata(NDIlib_send_instance_t /*Instance*/, const NDIlib_metadata_frame_t* Metadata)
	{
		FState& S = State();
		std::lock_guard<std::mutex> Guard(S.Lock);
		S.ConnectionMetadata.emplace_back(Metadata->p_data);
	}

	void FFakeNdiSend::SetReceivers(int Count, NDIlib_tally_t Tally)
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		State().Receivers = Count;
		State().Tally = Tally;
	}

	int32_t FFakeNdiSend::ReceiverPolls()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().ReceiverPolls;
	}

	uint32_t FFakeNdiSend::LongestPollTimeoutMs()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().LongestPollTimeoutMs;
	}

	std::vector<std::string> FFakeNdiSend::ConnectionMetadata()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().ConnectionMetadata;
	}

	void FFakeNdiSend::SetFailCreate(bool bFail)
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		State().bFailCreate = bFail;
	}

	void FFakeNdiSend::SetGateOpen(bool bOpen)
	{
		FState& S = State();
		{
			std::lock_guard<std::mutex> Guard(S.Lock);
			S.bGateOpen = bOpen;
		}
		// Notified after the lock is released, which wakes a send held at the gate.
		S.Changed.notify_all();
	}

	bool FFakeNdiSend::WaitForSendInProgress()
	{
		FState& S = State();
		std::unique_lock<std::mutex> Guard(S.Lock);
		// False when no send started within 20 s.
		return S.Changed.wait_for(Guard, WaitBound, [&S] { return S.SendsInProgress > 0; });
	}

	std::vector<FSentFrame> FFakeNdiSend::TakeFrames()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		// The frames are moved out to the caller; Reset clears what remains.
		return std::move(State().Frames);
	}

	std::string FFakeNdiSend::LastCreateName()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().CreateName;
	}

	NDIlib_send_create_t FFakeNdiSend::LastCreateSettings()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().CreateSettings;
	}

	int32_t FFakeNdiSend::CreateCount()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().Creates;
	}

	int32_t FFakeNdiSend::DestroyCount()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().Destroys;
	}

	int32_t FFakeNdiSend::SendCount()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().Sends;
	}

	bool FFakeNdiSend::DestroyedDuringSend()
	{
		std::lock_guard<std::mutex> Guard(State().Lock);
		return State().bDestroyedDuringSend;
	}
}
