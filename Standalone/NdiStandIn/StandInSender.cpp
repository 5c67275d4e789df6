/*
 * Streams one announced source to receivers on the loopback interface. Create checks the name,
 * opens a listening socket on a port the system picks, writes an announcement file and starts the
 * accept thread. The accept thread joins finished connections, makes room (evicting the writer
 * furthest behind when full) and gives each new client a writer thread seeded with the connection
 * metadata. SendVideo and SendMetadata encode a message once and hand a shared pointer to each
 * greeted writer's slot or queue; each writer sends queued metadata before the waiting video and
 * reads the receiver's tally between messages. The destructor removes the announcement, stops the
 * accept loop, then stops and joins every writer.
 */
#include "NdiStandIn/StandInSender.h"

#include "NdiStandIn/Announcement.h"
#include "NdiStandIn/FrameHeader.h"
#include "NdiStandIn/StandInSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Orvix::NdiStandIn
{
	namespace
	{
		// Accept waits at most this long per pass, so bStopping is noticed and finished writers
		// are joined within about 0.1 s.
		constexpr int PollMs = 100;
		// A client must send the whole ReceiverHello within this time, or its writer ends without
		// ever being greeted.
		constexpr int HelloTimeoutMs = 2000;
		// Longest a receiver may take to swallow one frame before it is dropped.
		constexpr int FrameWriteTimeoutMs = 2000;
		// A receiver this long into one frame is behind, and gives its place to a newcomer.
		constexpr int64_t BehindAfterNs = 500'000'000;
		// Spare frame buffers kept for reuse; a buffer released while the pool already holds this
		// many is freed instead.
		constexpr size_t MaxPooledBuffers = 4;
		// Caps both a connection's queued metadata (the oldest is dropped) and the connection
		// metadata list (new entries are refused).
		constexpr size_t MaxPendingMetadata = 64;
		// How often an idle writer looks for the receiver's tally.
		constexpr int TallyPollMs = 20;
		// Once the first tally byte is readable, the rest of the message must arrive within this;
		// a partial message ends the connection.
		constexpr int TallyReadTimeoutMs = 1000;

		// Monotonic time for BusySince and eviction, so changes to the wall clock cannot make a
		// writer look behind.
		int64_t SteadyNowNs()
		{
			return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
		}

		// NDI synthesizes timecodes from the time of day, in 100 ns units.
		int64_t NowIn100Ns()
		{
			// Example: 1 s after the epoch is 1,000,000,000 ns, or 10,000,000 units of 100 ns.
			return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count() / 100;
		}
	}

	std::unique_ptr<FStandInSender> FStandInSender::Create(const std::string& Name, std::string& OutError)
	{
		// Bytes below 0x20 are control characters; the unsigned cast lets UTF-8 bytes of 0x80 and
		// above pass even where char is signed.
		if (Name.empty() || Name.size() > 255 ||
			std::any_of(Name.begin(), Name.end(), [](char Character) { return static_cast<unsigned char>(Character) < 0x20; }))
		{
			OutError = "a source name must be 1 to 255 bytes without control characters";
			return nullptr;
		}
		// Built with new because the constructor is private and make_unique cannot reach it.
		std::unique_ptr<FStandInSender> Sender(new FStandInSender());
		Sender->Name = HostName() + " (" + Name + ")";
		Sender->Rules = CurrentFrameRules();
		uint16_t Port = 0;
		// Port 0 goes in and the bound port comes out; receivers learn it from the announcement
		// written below.
		Sender->Listener = FLoopbackSocket::Listen(Port, OutError);
		if (!Sender->Listener.IsOpen())
		{
			return nullptr;
		}
		Sender->Address = "127.0.0.1:" + std::to_string(Port);
		// Source points into Name and Address, so neither string may be reassigned while the
		// sender lives.
		Sender->Source.p_ndi_name = Sender->Name.c_str();
		Sender->Source.p_url_address = Sender->Address.c_str();
		const FSourceAnnouncement Announcement{Sender->Name, Port, CurrentProcessId()};
		if (!WriteAnnouncement(AnnouncementFolder(), Announcement, Sender->AnnouncementPath, OutError))
		{
			return nullptr;
		}
		// Started last, so every failure above returns before any thread exists; the raw pointer
		// stays valid because the destructor joins this thread.
		Sender->AcceptThread = std::thread([Raw = Sender.get()] { Raw->AcceptLoop(); });
		return Sender;
	}

	FStandInSender::~FStandInSender()
	{
		std::error_code Error;
		// Removing the announcement first stops new receivers from finding this source while it
		// shuts down; the error_code form ignores a missing file, and the u8string makes the path
		// read as UTF-8.
		std::filesystem::remove(std::filesystem::path(std::u8string(AnnouncementPath.begin(), AnnouncementPath.end())), Error);
		// The accept thread is joined before the snapshot below, so no connection can be added
		// after it is taken.
		bStopping = true;
		if (AcceptThread.joinable())
		{
			AcceptThread.join();
		}
		for (const std::shared_ptr<FConnection>& Connection : SnapshotConnections())
		{
			StopWriter(*Connection);
			Connection->Thread.join();
		}
	}

	void FStandInSender::StopWriter(FConnection& Connection)
	{
		{
			// bStop is set under the connection's lock so a writer between testing its wait
			// predicate and sleeping cannot miss the notify; the shutdown then makes its further
			// sends and reads fail.
			std::lock_guard<std::mutex> Guard(Connection.Lock);
			Connection.bStop = true;
		}
		Connection.Wake.notify_all();
		Connection.Socket.Shutdown();
	}

	std::vector<std::shared_ptr<FStandInSender::FConnection>> FStandInSender::SnapshotConnections()
	{
		// Copies the shared pointers, so callers iterate without holding ConnectionsLock and each
		// connection stays alive meanwhile.
		std::lock_guard<std::mutex> Guard(ConnectionsLock);
		return Connections;
	}

	void FStandInSender::AcceptLoop()
	{
		while (!bStopping)
		{
			FLoopbackSocket Client = Listener.Accept(PollMs);
			std::vector<std::shared_ptr<FConnection>> Finished;
			{
				std::lock_guard<std::mutex> Guard(ConnectionsLock);
				// stable_partition keeps live connections, in order, at the front; finished ones
				// are taken out and joined after the lock is released.
				const auto FirstFinished = std::stable_partition(Connections.begin(), Connections.end(),
					[](const std::shared_ptr<FConnection>& Connection) { return !Connection->bFinished; });
				Finished.assign(FirstFinished, Connections.end());
				Connections.erase(FirstFinished, Connections.end());
			}
			for (const std::shared_ptr<FConnection>& Connection : Finished)
			{
				Connection->Thread.join();
			}
			if (!Client.IsOpen())
			{
				continue;
			}
			std::shared_ptr<FConnection> Evicted;
			{
				std::lock_guard<std::mutex> Guard(ConnectionsLock);
				// Refuses the newcomer only when every slot is held by a writer that is not
				// behind.
				if (!MakeRoom(Evicted))
				{
					continue; // the client is closed as it goes out of scope
				}
				auto Connection = std::make_shared<FConnection>();
				Connection->Socket = std::move(Client);
				// Connection metadata is stamped now and queued before the thread starts, so it
				// precedes any video; the writer still waits for the hello before sending it.
				for (const std::string& Text : ConnectionMetadata)
				{
					Connection->PendingMetadata.push_back(EncodeMetadata(Text, NowIn100Ns()));
				}
				// The raw pointer stays valid because Connections holds the shared_ptr until this
				// loop or the destructor joins the thread.
				Connection->Thread = std::thread([Raw = Connection.get()] { WriteLoop(*Raw); });
				Connections.push_back(std::move(Connection));
			}
			// Its writer ends at once; this loop joins it once it has finished.
			if (Evicted)
			{
				StopWriter(*Evicted);
			}
		}
		Listener.Close();
	}

	bool FStandInSender::MakeRoom(std::shared_ptr<FConnection>& OutEvicted)
	{
		// Counts connections not already evicted; a candidate must have been inside one send since
		// before BehindAfterNs ago, and the earliest such start wins. Example: at 10.0 s the
		// cutoff is 9.5 s; writers busy since 9.2 s and 9.4 s qualify and 9.2 s is chosen; one
		// busy since 9.8 s, or idle (0), never is.
		size_t Served = 0;
		std::shared_ptr<FConnection> FurthestBehind;
		int64_t OldestBusySince = SteadyNowNs() - BehindAfterNs;
		for (const std::shared_ptr<FConnection>& Connection : Connections)
		{
			if (Connection->bEvicted)
			{
				continue;
			}
			++Served;
			const int64_t BusySince = Connection->BusySince.load();
			if (BusySince != 0 && BusySince < OldestBusySince)
			{
				OldestBusySince = BusySince;
				FurthestBehind = Connection;
			}
		}
		if (Served < MaxConnections)
		{
			return true;
		}
		if (!FurthestBehind)
		{
			return false;
		}
		// Set under ConnectionsLock so it stops counting at once, though its writer runs until
		// StopWriter reaches it.
		FurthestBehind->bEvicted = true;
		OutEvicted = std::move(FurthestBehind);
		return true;
	}

	void FStandInSender::WriteLoop(FConnection& Connection)
	{
		std::array<char, ReceiverHello.size()> Hello{};
		// The hello is read before anything is sent; a wrong or late hello ends the connection
		// ungreeted, so SendVideo and SendMetadata never fill its slot.
		if (Connection.Socket.ReceiveAll(Hello.data(), Hello.size(), HelloTimeoutMs) == ESocketResult::Done && Hello == ReceiverHello)
		{
			Connection.bGreeted = true;
			for (;;)
			{
				std::shared_ptr<const std::vector<uint8_t>> Message;
				{
					std::unique_lock<std::mutex> Guard(Connection.Lock);
					// Wakes at least every TallyPollMs even with nothing to send, so tally
					// messages are read while the stream is idle.
					Connection.Wake.wait_for(Guard, std::chrono::milliseconds(TallyPollMs),
						[&] { return Connection.bStop || Connection.Pending || !Connection.PendingMetadata.empty(); });
					if (Connection.bStop)
					{
						break;
					}
					// Queued metadata goes ahead of the waiting video; moving Pending out leaves
					// the slot empty for the next SendVideo.
					if (!Connection.PendingMetadata.empty())
					{
						Message = std::move(Connection.PendingMetadata.front());
						Connection.PendingMetadata.pop_front();
					}
					else
					{
						Message = std::move(Connection.Pending);
					}
				}
				// Tally is read outside the lock, once per wake; a failed read ends the writer
				// even when a message was already taken.
				if (!ReadTally(Connection))
				{
					break;
				}
				if (!Message)
				{
					continue;
				}
				// A receiver that cannot take a whole frame in time has stalled: drop it.
				Connection.BusySince = SteadyNowNs();
				// BusySince spans only this send, which is what MakeRoom measures to find the
				// writer furthest behind.
				const ESocketResult Result = Connection.Socket.SendAll(Message->data(), Message->size(), FrameWriteTimeoutMs);
				Connection.BusySince = 0;
				if (Result != ESocketResult::Done)
				{
					break;
				}
			}
		}
		// Shutdown rather than Close keeps the handle until the connection is destroyed; bFinished
		// is set last so the accept loop's join returns at once.
		Connection.Socket.Shutdown();
		Connection.bFinished = true;
	}

	bool FStandInSender::ReadTally(FConnection& Connection)
	{
		// WaitReadable(0) only polls, so every tally message already waiting is read and the last
		// one wins. Example: 'T','Y',1,0 sets Tally to 1 (program); 'T','Y',0,5 sets it to 2
		// (preview).
		while (Connection.Socket.WaitReadable(0))
		{
			uint8_t Message[TallyMessageSize] = {};
			if (Connection.Socket.ReceiveAll(Message, sizeof(Message), TallyReadTimeoutMs) != ESocketResult::Done || Message[0] != 'T' ||
				Message[1] != 'Y')
			{
				return false; // closed, or not a receiver of ours
			}
			Connection.Tally = static_cast<uint8_t>((Message[2] != 0 ? 1 : 0) | (Message[3] != 0 ? 2 : 0));
		}
		return true;
	}

	bool FStandInSender::MetadataText(const NDIlib_metadata_frame_t& Frame, std::string& OutText, std::string& OutError)
	{
		if (!Frame.p_data)
		{
			OutError = "the metadata frame has no text";
			return false;
		}
		// NDI's length counts the terminating NUL; 0 means the text ends at its NUL.
		size_t Length = 0;
		// Stops at the NUL, at MaxMetadataBytes + 1 characters, or at length - 1 when length is
		// positive. Example: length 6 over "hello" stops at 5; length 0 scans to the NUL.
		while (Length <= MaxMetadataBytes && Frame.p_data[Length] != '\0' &&
			(Frame.length <= 0 || Length + 1 < static_cast<size_t>(Frame.length)))
		{
			++Length;
		}
		if (Length > MaxMetadataBytes)
		{
			OutError = "metadata is over " + std::to_string(MaxMetadataBytes) + " bytes";
			return false;
		}
		OutText.assign(Frame.p_data, Length);
		return true;
	}

	std::shared_ptr<const std::vector<uint8_t>> FStandInSender::EncodeMetadata(const std::string& Text, int64_t Timecode)
	{
		// Header and text share one buffer, so a writer sends the message with a single SendAll.
		auto Message = std::make_shared<std::vector<uint8_t>>(FrameHeaderSize + Text.size());
		uint8_t Encoded[FrameHeaderSize];
		EncodeMetadataHeader(FMetadataHeader{Timecode, static_cast<uint32_t>(Text.size())}, Encoded);
		std::memcpy(Message->data(), Encoded, FrameHeaderSize);
		std::memcpy(Message->data() + FrameHeaderSize, Text.data(), Text.size());
		return Message;
	}

	bool FStandInSender::SendMetadata(const NDIlib_metadata_frame_t& Frame, std::string& OutError)
	{
		std::string Text;
		if (!MetadataText(Frame, Text, OutError))
		{
			return false;
		}
		const std::shared_ptr<const std::vector<uint8_t>> Message =
			EncodeMetadata(Text, Frame.timecode == Ndi::SendTimecodeSynthesize ? NowIn100Ns() : Frame.timecode);
		for (const std::shared_ptr<FConnection>& Connection : SnapshotConnections())
		{
			// Ungreeted or finished connections get nothing, so a receiver that greets later
			// misses this message.
			if (!Connection->bGreeted || Connection->bFinished)
			{
				continue;
			}
			{
				std::lock_guard<std::mutex> Guard(Connection->Lock);
				if (Connection->PendingMetadata.size() >= MaxPendingMetadata)
				{
					Connection->PendingMetadata.pop_front();
				}
				Connection->PendingMetadata.push_back(Message);
			}
			Connection->Wake.notify_one();
		}
		return true;
	}

	bool FStandInSender::AddConnectionMetadata(const NDIlib_metadata_frame_t& Frame, std::string& OutError)
	{
		std::string Text;
		if (!MetadataText(Frame, Text, OutError))
		{
			return false;
		}
		std::lock_guard<std::mutex> Guard(ConnectionsLock);
		if (ConnectionMetadata.size() >= MaxPendingMetadata)
		{
			OutError = "too many connection metadata entries";
			return false;
		}
		ConnectionMetadata.push_back(std::move(Text));
		return true;
	}

	void FStandInSender::ClearConnectionMetadata()
	{
		std::lock_guard<std::mutex> Guard(ConnectionsLock);
		ConnectionMetadata.clear();
	}

	bool FStandInSender::GetTally(NDIlib_tally_t& OutTally, uint32_t TimeoutMs)
	{
		// ORs the tally of every greeted, live receiver and compares it with the value reported
		// last time, polling every 10 ms until the deadline; each change is reported once.
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
		for (;;)
		{
			uint8_t Together = 0;
			for (const std::shared_ptr<FConnection>& Connection : SnapshotConnections())
			{
				Together =
					static_cast<uint8_t>(Together | ((Connection->bGreeted && !Connection->bFinished) ? Connection->Tally.load() : 0));
			}
			OutTally.on_program = (Together & 1) != 0;
			OutTally.on_preview = (Together & 2) != 0;
			{
				std::lock_guard<std::mutex> Guard(TallyLock);
				if (Together != LastTally)
				{
					LastTally = Together;
					// LastTally changes only here, so a receiver leaving can itself be a change,
					// for example from 1 to 0.
					return true;
				}
			}
			if (std::chrono::steady_clock::now() >= Deadline)
			{
				return false;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
	}

	bool FStandInSender::SendVideo(const NDIlib_video_frame_v2_t& Frame, std::string& OutError)
	{
		FFrameHeader Header;
		Header.Width = Frame.xres;
		Header.Height = Frame.yres;
		Header.FourCC = Frame.FourCC;
		// RowBytes gives the packed row length for the FourCC; a stride of 0 means rows are
		// packed.
		const int32_t Row = RowBytes(Frame.FourCC, (std::max)(Frame.xres, 0));
		Header.LineStride = Frame.line_stride_in_bytes == 0 ? Row : Frame.line_stride_in_bytes;
		Header.FrameRateN = Frame.frame_rate_N;
		Header.FrameRateD = Frame.frame_rate_D;
		// Example: 1920x1080 with aspect 0 gives about 1.778; a height of 0 or less keeps the
		// given value and avoids dividing by zero.
		Header.AspectRatio = Frame.picture_aspect_ratio > 0.0f || Frame.yres <= 0
			? Frame.picture_aspect_ratio
			: static_cast<float>(Frame.xres) / static_cast<float>(Frame.yres);
		Header.FrameFormat = Frame.frame_format_type;
		Header.Timecode = Frame.timecode == Ndi::SendTimecodeSynthesize ? NowIn100Ns() : Frame.timecode;
		// Negative stride or height count as 0. Example: stride 7680 times 1080 rows is 8,294,400
		// bytes.
		Header.DataSize = static_cast<uint64_t>((std::max)(Header.LineStride, 0)) * static_cast<uint64_t>((std::max)(Frame.yres, 0));
		std::string Metadata;
		if (Frame.p_metadata)
		{
			// Frame metadata carries no length, so it is measured to its NUL under the same size
			// limit.
			NDIlib_metadata_frame_t Text{};
			Text.p_data = const_cast<char*>(Frame.p_metadata);
			if (!MetadataText(Text, Metadata, OutError))
			{
				return false;
			}
		}
		Header.MetadataSize = static_cast<uint32_t>(Metadata.size());
		if (!IsValidFrameHeader(Header, OutError, Rules))
		{
			return false;
		}
		if (!Frame.p_data)
		{
			OutError = "the frame has no data";
			return false;
		}
		const std::vector<std::shared_ptr<FConnection>> Targets = SnapshotConnections();
		// With no receivers nothing is copied, and the frame is not kept for later ones.
		if (Targets.empty())
		{
			return true;
		}
		// One copy shared by every writer; each lets go of it when sent or overwritten.
		std::shared_ptr<std::vector<uint8_t>> Buffer = TakeBuffer(FrameHeaderSize + Metadata.size() + Header.DataSize);
		uint8_t Encoded[FrameHeaderSize];
		EncodeFrameHeader(Header, Encoded);
		std::memcpy(Buffer->data(), Encoded, FrameHeaderSize);
		std::memcpy(Buffer->data() + FrameHeaderSize, Metadata.data(), Metadata.size());
		// Layout: header, metadata text, then DataSize bytes of pixels with their stride, copied
		// in one go.
		std::memcpy(Buffer->data() + FrameHeaderSize + Metadata.size(), Frame.p_data, Header.DataSize);
		// Slots hold a const view, so no writer can change the bytes the others are sending.
		std::shared_ptr<const std::vector<uint8_t>> Shared = Buffer;
		for (const std::shared_ptr<FConnection>& Connection : Targets)
		{
			if (!Connection->bGreeted || Connection->bFinished)
			{
				continue;
			}
			{
				std::lock_guard<std::mutex> Guard(Connection->Lock);
				Connection->Pending = Shared; // an unsent older frame is dropped here
			}
			Connection->Wake.notify_one();
		}
		return true;
	}

	// Reuses a pooled vector when one is free and wraps it in a shared_ptr whose deleter returns
	// it to the pool; HeldBytes counts the buffer from here until its last owner lets go. The
	// deleter holds the pool by shared_ptr, so a frame released after the sender is destroyed
	// still finds its pool.
	std::shared_ptr<std::vector<uint8_t>> FStandInSender::TakeBuffer(size_t Size)
	{
		std::unique_ptr<std::vector<uint8_t>> Buffer;
		{
			std::lock_guard<std::mutex> Guard(Pool->Lock);
			if (!Pool->Free.empty())
			{
				Buffer = std::move(Pool->Free.back());
				Pool->Free.pop_back();
			}
		}
		if (!Buffer)
		{
			Buffer = std::make_unique<std::vector<uint8_t>>();
		}
		Buffer->resize(Size);
		Pool->HeldBytes += Size;
		return std::shared_ptr<std::vector<uint8_t>>(Buffer.release(), [PoolRef = Pool](std::vector<uint8_t>* Released) {
			std::unique_ptr<std::vector<uint8_t>> Owned(Released);
			// The size is read before the buffer may move into the pool, matching the amount added
			// in TakeBuffer.
			PoolRef->HeldBytes -= Owned->size();
			std::lock_guard<std::mutex> Guard(PoolRef->Lock);
			if (PoolRef->Free.size() < MaxPooledBuffers)
			{
				PoolRef->Free.push_back(std::move(Owned));
			}
		});
	}

	int FStandInSender::ConnectionCount(uint32_t TimeoutMs)
	{
		// Polls every 10 ms and returns as soon as any receiver counts, or whatever the count is
		// (0 in practice) at the deadline.
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
		for (;;)
		{
			int Count = 0;
			{
				// One evicted to make room may still be finishing its write; it is no longer served.
				std::lock_guard<std::mutex> Guard(ConnectionsLock);
				for (const std::shared_ptr<FConnection>& Connection : Connections)
				{
					Count += (Connection->bGreeted && !Connection->bFinished && !Connection->bEvicted) ? 1 : 0;
				}
			}
			if (Count > 0 || std::chrono::steady_clock::now() >= Deadline)
			{
				return Count;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
	}
}
