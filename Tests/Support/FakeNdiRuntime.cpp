/*
 * Fakes the NDI runtime's function table for tests. The constructor fills Record with static
 * functions and registers itself in the file-wide Current pointer, which those functions
 * dereference for every call. Tests adjust sources, failures, connections and frames through
 * setters that take the mutex. The code under test reaches the fake only through Record, and each
 * call bumps a field of Count. Frames come from a queue filled by PushFrame or from a stream
 * started by StartStreaming, and video frames stay held until RecvFreeVideo returns them. WaitFor
 * polls Counts until a condition holds or a time bound passes.
 */
#include "Support/FakeNdiRuntime.h"

#include <algorithm>
#include <thread>

namespace Orvix::Test
{
	namespace
	{
		// The constructor sets this and the destructor clears it. Every static function requires
		// it to be non-null, and a second fake replaces the first.
		FFakeNdiRuntime* Current = nullptr;

		// Short real waits keep the receiver thread from spinning while tests advance the clock.
		constexpr auto IdleWait = std::chrono::milliseconds(1);
	}

	// The result lies between 0 and 250. For example, X=1, Y=2, Channel=3 and Seed=0 give
	// (7+26+183) % 251 = 216.
	uint8_t PatternByte(int X, int Y, int Channel, uint8_t Seed)
	{
		return static_cast<uint8_t>((X * 7 + Y * 13 + Channel * 61 + Seed) % 251);
	}

	FFakeFrame MakePatternFrame(int Width, int Height, NDIlib_FourCC_video_type_e FourCC, int Stride, uint8_t Seed)
	{
		FFakeFrame Frame;
		Frame.Width = Width;
		Frame.Height = Height;
		Frame.FourCC = FourCC;
		Frame.Stride = Stride;
		// Each row spans at least the packed width. For example, Width 3 with Stride 16 gives 12
		// pattern bytes and 4 filler bytes per row.
		const int RowBytes = (std::max)(Stride, Width * 4);
		// Bytes not overwritten by the pattern keep the 0xEE filler.
		Frame.Bytes.assign(static_cast<size_t>(RowBytes) * static_cast<size_t>(Height), 0xEE);
		for (int Y = 0; Y < Height; ++Y)
		{
			for (int X = 0; X < Width && (X + 1) * 4 <= RowBytes; ++X)
			{
				for (int Channel = 0; Channel < 4; ++Channel)
				{
					Frame.Bytes[static_cast<size_t>(Y) * static_cast<size_t>(RowBytes) + static_cast<size_t>(X * 4 + Channel)] =
						PatternByte(X, Y, Channel, Seed);
				}
			}
		}
		return Frame;
	}

	FFakeNdiRuntime::FFakeNdiRuntime()
	{
		Record.Initialize = &Initialize;
		Record.FindCreateV2 = &FindCreate;
		Record.FindDestroy = &FindDestroy;
		Record.FindWaitForSources = &FindWait;
		Record.FindGetCurrentSources = &FindGetSources;
		Record.RecvCreateV3 = &RecvCreate;
		Record.RecvDestroy = &RecvDestroy;
		Record.RecvCaptureV2 = &RecvCapture;
		Record.RecvFreeVideoV2 = &RecvFreeVideo;
		Record.RecvGetNoConnections = &RecvGetNoConnections;
		// This marks the table as filled in for code that checks it before calling.
		Record.bReady = true;
		Current = this;
	}

	FFakeNdiRuntime::~FFakeNdiRuntime()
	{
		Current = nullptr;
	}

	void FFakeNdiRuntime::SetSources(std::vector<std::optional<std::string>> Names)
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		// The pending names replace the listed sources only at the next FindGetSources call.
		PendingNames = std::move(Names);
		bSourcesPending = true;
	}

	void FFakeNdiRuntime::SetWaitsInFull(bool bInFull)
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		bWaitsInFull = bInFull;
	}

	void FFakeNdiRuntime::SetFinderFails(bool bFails)
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		bFinderFails = bFails;
	}

	void FFakeNdiRuntime::SetReceiverFails(bool bFails)
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		bReceiverFails = bFails;
	}

	void FFakeNdiRuntime::PushFrame(FFakeFrame Frame)
	{
		{
			std::lock_guard<std::mutex> Guard(Mutex);
			Queue.push_back(std::move(Frame));
		}
		// Notifying after the lock is released wakes a RecvCapture that is waiting for a frame.
		FrameQueued.notify_all();
	}

	void FFakeNdiRuntime::StartStreaming(int Width, int Height, double IntervalSeconds)
	{
		{
			std::lock_guard<std::mutex> Guard(Mutex);
			// The stream frame starts zeroed. NextStreamFrame set to now makes the first streamed
			// frame due at once.
			StreamFrame = FFakeFrame{};
			StreamFrame.Width = Width;
			StreamFrame.Height = Height;
			StreamFrame.Stride = Width * 4;
			StreamFrame.Bytes.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4, 0);
			StreamInterval = std::chrono::duration<double>(IntervalSeconds);
			NextStreamFrame = std::chrono::steady_clock::now();
			bStreaming = true;
		}
		FrameQueued.notify_all();
	}

	FFakeNdiRuntime::FCounts FFakeNdiRuntime::Counts() const
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		return Count;
	}

	NDIlib_recv_create_v3_t FFakeNdiRuntime::LastReceiveSettings() const
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		return LastSettings;
	}

	std::string FFakeNdiRuntime::LastReceiveName() const
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		return LastName;
	}

	const NDIlib_source_t* FFakeNdiRuntime::ListedSources() const
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		// The pointer stays valid until a later FindGetSources swaps in pending names. The caller
		// reads it after the lock has been released.
		return Sources.data();
	}

	// The condition is polled every millisecond. It is checked once more after the deadline, so a
	// state reached just then still counts.
	bool FFakeNdiRuntime::WaitFor(const std::function<bool(const FCounts&)>& Condition, std::chrono::milliseconds Bound) const
	{
		const auto End = std::chrono::steady_clock::now() + Bound;
		while (std::chrono::steady_clock::now() < End)
		{
			if (Condition(Counts()))
			{
				return true;
			}
			std::this_thread::sleep_for(IdleWait);
		}
		return Condition(Counts());
	}

	bool FFakeNdiRuntime::Initialize()
	{
		return true;
	}

	NDIlib_find_instance_t FFakeNdiRuntime::FindCreate(const NDIlib_find_create_t* Settings)
	{
		std::lock_guard<std::mutex> Guard(Current->Mutex);
		// As with NDI, no settings means the defaults, which show local sources.
		Current->bFinderShowsLocalSources = Settings == nullptr || Settings->show_local_sources;
		// A refused finder counts as a failure and is not counted in FindersCreated.
		if (Current->bFinderFails)
		{
			++Current->Count.FinderCreateFailures;
			return nullptr;
		}
		++Current->Count.FindersCreated;
		// Handles are the addresses of member tokens, and only their identity matters.
		return &Current->FinderToken;
	}

	void FFakeNdiRuntime::FindDestroy(NDIlib_find_instance_t /*Finder*/)
	{
		std::lock_guard<std::mutex> Guard(Current->Mutex);
		++Current->Count.FindersDestroyed;
	}

	bool FFakeNdiRuntime::FindWait(NDIlib_find_instance_t /*Finder*/, uint32_t TimeoutMilliseconds)
	{
		std::chrono::milliseconds Wait = IdleWait;
		{
			std::lock_guard<std::mutex> Guard(Current->Mutex);
			// The fake records the longest timeout asked for and adds the requested time, not the
			// time actually slept, to the total since the last listing.
			Current->Count.LongestWaitMilliseconds = (std::max)(Current->Count.LongestWaitMilliseconds, TimeoutMilliseconds);
			Current->WaitedSinceListingMilliseconds += TimeoutMilliseconds;
			// Unless bWaitsInFull is set, the fake sleeps only 1 ms whatever timeout is asked for.
			Wait = Current->bWaitsInFull ? std::chrono::milliseconds(TimeoutMilliseconds) : IdleWait;
		}
		std::this_thread::sleep_for(Wait);
		std::lock_guard<std::mutex> Guard(Current->Mutex);
		++Current->Count.SourceWaits;
		// The fake reports no change every time, so callers see sources only by listing them.
		return false;
	}

	const NDIlib_source_t* FFakeNdiRuntime::FindGetSources(NDIlib_find_instance_t /*Finder*/, uint32_t* Count)
	{
		std::lock_guard<std::mutex> Guard(Current->Mutex);
		FFakeNdiRuntime& Fake = *Current;
		++Fake.Count.SourceListings;
		// The longest requested wait between two listings is recorded, then the running total
		// restarts.
		Fake.Count.LongestWaitBeforeListingMilliseconds =
			(std::max)(Fake.Count.LongestWaitBeforeListingMilliseconds, Fake.WaitedSinceListingMilliseconds);
		Fake.WaitedSinceListingMilliseconds = 0;
		// The fake's sources all run on this machine: a finder hiding local sources lists none.
		if (!Fake.bFinderShowsLocalSources)
		{
			*Count = 0;
			return nullptr;
		}
		// The previous list is freed only here, on the finder's own thread, never while it reads it.
		if (Fake.bSourcesPending)
		{
			Fake.bSourcesPending = false;
			Fake.NameStorage.clear();
			Fake.Sources.clear();
			for (const std::optional<std::string>& Name : Fake.PendingNames)
			{
				// All names are stored before any c_str pointer is taken, so a later push_back
				// cannot invalidate pointers already taken.
				Fake.NameStorage.push_back(Name.value_or(""));
			}
			for (size_t Index = 0; Index < Fake.PendingNames.size(); ++Index)
			{
				NDIlib_source_t Source{};
				// A name given as nullopt becomes a null p_ndi_name.
				Source.p_ndi_name = Fake.PendingNames[Index] ? Fake.NameStorage[Index].c_str() : nullptr;
				Source.p_url_address = "127.0.0.1:5961";
				Fake.Sources.push_back(Source);
			}
		}
		*Count = static_cast<uint32_t>(Fake.Sources.size());
		// An empty list returns null with a count of 0.
		return Fake.Sources.empty() ? nullptr : Fake.Sources.data();
	}

	NDIlib_recv_instance_t FFakeNdiRuntime::RecvCreate(const NDIlib_recv_create_v3_t* Settings)
	{
		std::lock_guard<std::mutex> Guard(Current->Mutex);
		++Current->Count.ReceiverCreateAttempts;
		Current->LastSettings = *Settings;
		// The name is copied because the settings' string belongs to the caller.
		Current->LastName = Settings->p_ndi_recv_name ? Settings->p_ndi_recv_name : "";
		// A failed create still counts as an attempt but not as a created receiver.
		if (Current->bReceiverFails)
		{
			return nullptr;
		}
		++Current->Count.ReceiversCreated;
		return &Current->ReceiverToken;
	}

	void FFakeNdiRuntime::SetConnections(int InConnections)
	{
		std::lock_guard<std::mutex> Guard(Mutex);
		Connections = InConnections;
	}

	int FFakeNdiRuntime::RecvGetNoConnections(NDIlib_recv_instance_t /*Receiver*/)
	{
		std::lock_guard<std::mutex> Guard(Current->Mutex);
		// This is the value last set by SetConnections.
		return Current->Connections;
	}

	void FFakeNdiRuntime::RecvDestroy(NDIlib_recv_instance_t /*Receiver*/)
	{
		std::lock_guard<std::mutex> Guard(Current->Mutex);
		++Current->Count.ReceiversDestroyed;
	}

	NDIlib_frame_type_e FFakeNdiRuntime::RecvCapture(NDIlib_recv_instance_t /*Receiver*/, NDIlib_video_frame_v2_t* Video,
		NDIlib_audio_frame_v2_t* /*Audio*/, NDIlib_metadata_frame_t* /*Metadata*/, uint32_t TimeoutMilliseconds)
	{
		FFakeNdiRuntime& Fake = *Current;
		std::unique_lock<std::mutex> Guard(Fake.Mutex);
		++Fake.Count.Captures;
		Fake.Count.LongestWaitMilliseconds = (std::max)(Fake.Count.LongestWaitMilliseconds, TimeoutMilliseconds);
		const auto Wait = Fake.bWaitsInFull ? std::chrono::milliseconds(TimeoutMilliseconds) : IdleWait;
		// The wait lasts up to Wait for a queued frame or an active stream, and PushFrame or
		// StartStreaming cuts it short.
		Fake.FrameQueued.wait_for(Guard, Wait, [&Fake] { return !Fake.Queue.empty() || Fake.bStreaming; });
		const FFakeFrame* Held = nullptr;
		if (!Fake.Queue.empty())
		{
			// A queued frame moves into Lent, so its bytes stay alive until RecvFreeVideo releases
			// it.
			Fake.Lent.push_back(std::move(Fake.Queue.front()));
			Fake.Queue.pop_front();
			// A non-video frame returns only its type, leaves Video untouched and is not held.
			if (Fake.Lent.back().Type != Ndi::FrameTypeVideo)
			{
				const NDIlib_frame_type_e Type = Fake.Lent.back().Type;
				Fake.Lent.pop_back();
				return Type;
			}
			Held = &Fake.Lent.back();
		}
		else if (Fake.bStreaming)
		{
			// The pace is kept like a sender's clock, without holding the fake's lock.
			const auto Due = Fake.NextStreamFrame;
			Guard.unlock();
			std::this_thread::sleep_until(Due);
			Guard.lock();
			// The next due time moves on by one interval but never to before now. With a 20 ms
			// interval and a capture 50 ms late, the next frame is due now rather than 20 ms after
			// the late one.
			Fake.NextStreamFrame = (std::max)(Due + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Fake.StreamInterval),
				std::chrono::steady_clock::now());
			// Every byte takes the next stream number, so consecutive streamed frames differ.
			std::fill(Fake.StreamFrame.Bytes.begin(), Fake.StreamFrame.Bytes.end(), ++Fake.StreamNumber);
			Held = &Fake.StreamFrame;
		}
		if (!Held)
		{
			return Ndi::FrameTypeNone;
		}
		*Video = NDIlib_video_frame_v2_t{};
		Video->xres = Held->Width;
		Video->yres = Held->Height;
		Video->FourCC = Held->FourCC;
		Video->frame_rate_N = 60000;
		Video->frame_rate_D = 1001;
		Video->frame_format_type = Ndi::FrameFormatProgressive;
		// A frame marked bNullData is handed out with a null p_data.
		Video->p_data = Held->bNullData ? nullptr : const_cast<uint8_t*>(Held->Bytes.data());
		Video->line_stride_in_bytes = Held->Stride;
		++Fake.Count.VideoFramesHandedOut;
		return Ndi::FrameTypeVideo;
	}

	void FFakeNdiRuntime::RecvFreeVideo(NDIlib_recv_instance_t /*Receiver*/, const NDIlib_video_frame_v2_t* Video)
	{
		std::lock_guard<std::mutex> Guard(Current->Mutex);
		FFakeNdiRuntime& Fake = *Current;
		++Fake.Count.SourceListings;
		Fake.Count.LongestWaitBeforeListingMilliseconds =
			(std::max)(Fake.Count.LongestWaitBeforeListingMilliseconds, Fake.WaitedSinceListingMilliseconds);
		Fake.WaitedSinceListingMilliseconds = 0;
		// The single stream frame is never lent. It is recognised by its data pointer.
		if (Fake.bStreaming && Video->p_data == Fake.StreamFrame.Bytes.data())
		{
			++Fake.Count.VideoFramesFreed;
			return;
		}
		for (auto Held = Fake.Lent.begin(); Held != Fake.Lent.end(); ++Held)
		{
			const uint8_t* Data = Held->bNullData ? nullptr : Held->Bytes.data();
			// Frames with null data share one pointer, so the width is also compared to pick the
			// right one.
			if (Data == Video->p_data && Held->Width == Video->xres)
			{
				Fake.Lent.erase(Held);
				++Fake.Count.VideoFramesFreed;
				return;
			}
		}
		// A frame the fake never lent is counted here rather than being treated as an error.
		++Fake.Count.FreesOfUnknownFrames;
	}
}
