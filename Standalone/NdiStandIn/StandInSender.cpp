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
		constexpr int PollMs = 100;
		constexpr int HelloTimeoutMs = 2000;
		// Longest a receiver may take to swallow one frame before it is dropped.
		constexpr int FrameWriteTimeoutMs = 2000;
		// A receiver this long into one frame is behind, and gives its place to a newcomer.
		constexpr int64_t BehindAfterNs = 500'000'000;
		constexpr size_t MaxPooledBuffers = 4;

		int64_t SteadyNowNs()
		{
			return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
		}
	}

	std::unique_ptr<FStandInSender> FStandInSender::Create(const std::string& Name, std::string& OutError)
	{
		if (Name.empty() || Name.size() > 255 ||
			std::any_of(Name.begin(), Name.end(), [](char Character) { return static_cast<unsigned char>(Character) < 0x20; }))
		{
			OutError = "a source name must be 1 to 255 bytes without control characters";
			return nullptr;
		}
		std::unique_ptr<FStandInSender> Sender(new FStandInSender());
		Sender->Name = HostName() + " (" + Name + ")";
		Sender->Rules = CurrentFrameRules();
		uint16_t Port = 0;
		Sender->Listener = FLoopbackSocket::Listen(Port, OutError);
		if (!Sender->Listener.IsOpen())
		{
			return nullptr;
		}
		const FSourceAnnouncement Announcement{Sender->Name, Port, CurrentProcessId()};
		if (!WriteAnnouncement(AnnouncementFolder(), Announcement, Sender->AnnouncementPath, OutError))
		{
			return nullptr;
		}
		Sender->AcceptThread = std::thread([Raw = Sender.get()] { Raw->AcceptLoop(); });
		return Sender;
	}

	FStandInSender::~FStandInSender()
	{
		std::error_code Error;
		std::filesystem::remove(std::filesystem::path(std::u8string(AnnouncementPath.begin(), AnnouncementPath.end())), Error);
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
			std::lock_guard<std::mutex> Guard(Connection.Lock);
			Connection.bStop = true;
		}
		Connection.Wake.notify_all();
		Connection.Socket.Shutdown();
	}

	std::vector<std::shared_ptr<FStandInSender::FConnection>> FStandInSender::SnapshotConnections()
	{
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
				if (!MakeRoom(Evicted))
				{
					continue; // the client is closed as it goes out of scope
				}
				auto Connection = std::make_shared<FConnection>();
				Connection->Socket = std::move(Client);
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
		FurthestBehind->bEvicted = true;
		OutEvicted = std::move(FurthestBehind);
		return true;
	}

	void FStandInSender::WriteLoop(FConnection& Connection)
	{
		std::array<char, ReceiverHello.size()> Hello{};
		if (Connection.Socket.ReceiveAll(Hello.data(), Hello.size(), HelloTimeoutMs) == ESocketResult::Done && Hello == ReceiverHello)
		{
			Connection.bGreeted = true;
			for (;;)
			{
				std::shared_ptr<const std::vector<uint8_t>> Frame;
				{
					std::unique_lock<std::mutex> Guard(Connection.Lock);
					Connection.Wake.wait(Guard, [&] { return Connection.bStop || Connection.Pending; });
					if (Connection.bStop)
					{
						break;
					}
					Frame = std::move(Connection.Pending);
				}
				// A receiver that cannot take a whole frame in time has stalled: drop it.
				Connection.BusySince = SteadyNowNs();
				const ESocketResult Result = Connection.Socket.SendAll(Frame->data(), Frame->size(), FrameWriteTimeoutMs);
				Connection.BusySince = 0;
				if (Result != ESocketResult::Done)
				{
					break;
				}
			}
		}
		Connection.Socket.Shutdown();
		Connection.bFinished = true;
	}

	bool FStandInSender::SendVideo(const NDIlib_video_frame_v2_t& Frame, std::string& OutError)
	{
		FFrameHeader Header;
		Header.Width = Frame.xres;
		Header.Height = Frame.yres;
		Header.FourCC = Frame.FourCC;
		const int32_t Row = RowBytes(Frame.FourCC, (std::max)(Frame.xres, 0));
		Header.LineStride = Frame.line_stride_in_bytes == 0 ? Row : Frame.line_stride_in_bytes;
		Header.FrameRateN = Frame.frame_rate_N;
		Header.FrameRateD = Frame.frame_rate_D;
		Header.AspectRatio = Frame.picture_aspect_ratio;
		Header.FrameFormat = Frame.frame_format_type;
		Header.Timecode = Frame.timecode;
		Header.DataSize = static_cast<uint64_t>((std::max)(Header.LineStride, 0)) * static_cast<uint64_t>((std::max)(Frame.yres, 0));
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
		if (Targets.empty())
		{
			return true;
		}
		// One copy shared by every writer; each lets go of it when sent or overwritten.
		std::shared_ptr<std::vector<uint8_t>> Buffer = TakeBuffer(FrameHeaderSize + Header.DataSize);
		uint8_t Encoded[FrameHeaderSize];
		EncodeFrameHeader(Header, Encoded);
		std::memcpy(Buffer->data(), Encoded, FrameHeaderSize);
		std::memcpy(Buffer->data() + FrameHeaderSize, Frame.p_data, Header.DataSize);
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
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
		for (;;)
		{
			int Count = 0;
			for (const std::shared_ptr<FConnection>& Connection : SnapshotConnections())
			{
				Count += (Connection->bGreeted && !Connection->bFinished) ? 1 : 0;
			}
			if (Count > 0 || std::chrono::steady_clock::now() >= Deadline)
			{
				return Count;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
	}
}
