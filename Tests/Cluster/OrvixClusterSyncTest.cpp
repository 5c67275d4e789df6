/*
 * Runs cluster synchronization between a primary and a secondary inside one process, each with its
 * own tracking receiver, so the secondary's poses can be compared with what the primary heard.
 * Datagrams are fed straight into the primary's receiver. The primary captures a frame and shares
 * it through an in-memory channel, and the secondary decodes and applies it in the same tick,
 * always after the primary. A manual clock and frame counter drive time, so ages, the tracking
 * delay and the stop timeout can be checked exactly.
 */
#include "Core/Cluster/OrvixClusterSync.h"

#include "Core/Cluster/ClusterChannel.h"
#include "Core/Module/OrvixLinkHub.h"
#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Settings/OrvixLinkSettings.h"
#include "Core/Settings/SettingsSource.h"
#include "Core/Settings/TrackingSettings.h"
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Support/ExclusiveUdpPort.h"
#include "Support/FreeUdpPort.h"

#include <gtest/gtest.h>

#include <deque>

namespace Orvix
{
	namespace
	{
		// Positions come back scaled by 100 in the poses, as the expectations below show: an X of
		// 1.0 reads back as 100.0. The sender address is 127.0.0.1.
		void FeedCamera(FOrvixLinkReceiver& Receiver, uint8_t CameraId, double X)
		{
			Host::FOrvixCameraDatagram Datagram;
			Datagram.CameraId = CameraId;
			Datagram.Position[0] = X;
			const auto Bytes = Host::EncodeOrvixCamera(Datagram);
			Receiver.HandleDatagram(Bytes.data(), int32_t(Bytes.size()), 0x7F000001);
		}

		void FeedTalent(FOrvixLinkReceiver& Receiver, uint8_t TalentId, double X)
		{
			Host::FOrvixTalentDatagram Datagram;
			Datagram.TalentId = TalentId;
			Datagram.Base[0] = X;
			const auto Bytes = Host::EncodeOrvixTalent(Datagram);
			Receiver.HandleDatagram(Bytes.data(), int32_t(Bytes.size()), 0x7F000001);
		}

		FOrvixLinkSettings SettingsOnPort(int32_t Port)
		{
			FOrvixLinkSettings Settings;
			Settings.Port = Port;
			return Settings;
		}

		// The channel as the cluster delivers it: what the primary shares reaches the secondary.
		class FQueueChannel final : public IOrvixClusterChannel
		{
		public:
			// Copies the bytes, since the span is only valid for the call.
			void ShareFrame_GameThread(std::span<const uint8_t> Record) override { Records.emplace_back(Record.begin(), Record.end()); }
			bool ReceiveFrame_GameThread(std::vector<uint8_t>& OutRecord) override
			{
				// An empty queue stands for a frame in which no record arrived, which the
				// secondary must survive by keeping its last poses.
				if (Records.empty())
				{
					return false;
				}
				OutRecord = std::move(Records.front());
				Records.pop_front();
				return true;
			}
			std::deque<std::vector<uint8_t>> Records;
		};

		class FOrvixClusterSyncTest : public testing::Test
		{
		protected:
			FManualClock Clock;
			FManualFrameCounter Frames;
			FOrvixLinkReceiver PrimaryReceiver;
			FOrvixLinkReceiver SecondaryReceiver;
			FOrvixClusterSync Primary{FOrvixClusterNode{"node_a", true}};
			FOrvixClusterSync Secondary{FOrvixClusterNode{"node_b", false}};
			FOrvixLinkSettings Settings = SettingsOnPort(Testing::FindFreeUdpPort());

			// A receiver that follows the primary takes its poses from cluster records instead of
			// from a socket of its own.
			void SetUp() override { SecondaryReceiver.SetFollowsPrimary(true); }

			// One cluster frame: the primary records, the secondary applies.
			void ShareOneFrame()
			{
				// A fresh channel per call means the secondary can only see this frame's record.
				// The primary must sync first so its record is queued before the secondary reads.
				Frames.Advance();
				FQueueChannel Channel;
				Primary.SyncBeforeTick(Channel, PrimaryReceiver, Settings);
				Secondary.SyncBeforeTick(Channel, SecondaryReceiver, Settings);
			}
		};
	}

	TEST_F(FOrvixClusterSyncTest, SecondaryAnswersExactlyAsThePrimary)
	{
		FeedCamera(PrimaryReceiver, 1, 1.0);
		FeedCamera(PrimaryReceiver, 2, 2.5);
		FeedTalent(PrimaryReceiver, 3, 0.5);
		ShareOneFrame();
		// Camera 0 stands for the camera that spoke last, as the flood test shows, so it must
		// match too.
		for (const int32_t CameraId : {0, 1, 2})
		{
			SCOPED_TRACE(CameraId);
			FOrvixCameraPose Expected;
			FOrvixCameraPose Actual;
			ASSERT_TRUE(PrimaryReceiver.GetLatest(CameraId, Expected));
			ASSERT_TRUE(SecondaryReceiver.GetLatest(CameraId, Actual));
			EXPECT_EQ(Actual.CameraId, Expected.CameraId);
			EXPECT_EQ(Actual.Location.X, Expected.Location.X);
			EXPECT_EQ(Actual.Rotation.Yaw, Expected.Rotation.Yaw);
			EXPECT_EQ(Actual.FieldOfView, Expected.FieldOfView);
			EXPECT_EQ(Actual.ReceivedTime, Expected.ReceivedTime) << "one clock here: the same age is the same time";
		}
		FOrvixTalentPose Talent;
		ASSERT_TRUE(SecondaryReceiver.GetTalent(3, Talent));
		// A talent base X of 0.5 becomes 50.0.
		EXPECT_EQ(Talent.Location.X, 50.0);
		EXPECT_EQ(SecondaryReceiver.GetPacketCount(), 2);
	}

	TEST_F(FOrvixClusterSyncTest, SecondaryNeverOpensTheTrackingPort)
	{
		// PollTracking is where a receiver would open its socket, and running it for a follower
		// over several frames shows that it never does.
		for (int Frame = 0; Frame < 3; ++Frame)
		{
			Frames.Advance();
			FQueueChannel Channel;
			Secondary.SyncBeforeTick(Channel, SecondaryReceiver, Settings);
			PollTracking(SecondaryReceiver, Settings);
		}
		EXPECT_EQ(SecondaryReceiver.GetBoundPort(), 0);
		EXPECT_TRUE(SecondaryReceiver.GetError().empty());
		// The port is still free for another program, so nothing was bound to it.
		const FExclusiveUdpPort Other(Settings.Port);
		EXPECT_EQ(Other.GetPort(), Settings.Port) << Other.GetError();
	}

	TEST_F(FOrvixClusterSyncTest, JoiningTheClusterClosesASocketOpenedBefore)
	{
		FOrvixDefaultSettings Defaults;
		FOrvixLinkHub Hub(Defaults);
		// Before joining, the hub's receiver binds the tracking port like any node outside a
		// cluster.
		PollTracking(Hub.Receiver, Settings);
		ASSERT_EQ(Hub.Receiver.GetBoundPort(), Settings.Port);
		Hub.JoinCluster(FOrvixClusterNode{"node_b", false});
		Frames.Advance();
		// The socket closes at the first poll after JoinCluster, once a frame has passed.
		PollTracking(Hub.Receiver, Settings);
		EXPECT_EQ(Hub.Receiver.GetBoundPort(), 0);
		const FExclusiveUdpPort Other(Settings.Port);
		EXPECT_EQ(Other.GetPort(), Settings.Port) << Other.GetError();
	}

	TEST_F(FOrvixClusterSyncTest, AgesSurviveClocksThatDiffer)
	{
		FeedCamera(PrimaryReceiver, 1, 1.0);
		Clock.Advance(0.5);
		// The camera's pose is 0.5 s old when it is captured.
		const FOrvixClusterFrame Frame = Primary.CaptureFrame(PrimaryReceiver, Settings);
		// The secondary's machine started its clock elsewhere.
		Clock.Set(5000.0);
		std::string Error;
		// The record carries ages rather than the primary's clock readings, so the secondary
		// rebuilds the received time on its own clock: 5000 - 0.5 = 4999.5.
		ASSERT_TRUE(Secondary.ApplyFrame(EncodeClusterFrame(Frame), SecondaryReceiver, Error)) << Error;
		FOrvixCameraPose Pose;
		ASSERT_TRUE(SecondaryReceiver.GetLatest(1, Pose));
		EXPECT_DOUBLE_EQ(5000.0 - Pose.ReceivedTime, 0.5);
	}

	TEST_F(FOrvixClusterSyncTest, TrackingDelayIsAppliedOnceByThePrimary)
	{
		Settings.TrackingDelayMs = 100.0f;
		// Polling hands the delay setting to both receivers before any pose arrives.
		PollTracking(PrimaryReceiver, Settings);
		PollTracking(SecondaryReceiver, Settings);
		FeedCamera(PrimaryReceiver, 1, 1.0);
		Clock.Advance(0.1);
		// The two poses are 0.1 s apart. With a 100 ms delay, the primary's capture picks the
		// first one, X 1.0, which reads as 100.0. The secondary must apply that pose as it stands.
		FeedCamera(PrimaryReceiver, 1, 2.0);
		ShareOneFrame();
		FOrvixCameraPose Pose;
		ASSERT_TRUE(SecondaryReceiver.GetLatest(1, Pose));
		EXPECT_NEAR(Pose.Location.X, 100.0, 1e-9) << "the pose of 100 ms ago, not delayed a second time";
	}

	TEST_F(FOrvixClusterSyncTest, ARecordSentAgainIsAppliedOnce)
	{
		FeedCamera(PrimaryReceiver, 1, 1.0);
		const FOrvixClusterFrame Frame = Primary.CaptureFrame(PrimaryReceiver, Settings);
		std::string Error;
		ASSERT_TRUE(Secondary.ApplyFrame(Frame, SecondaryReceiver, Error)) << Error;
		Clock.Advance(1.0);
		// A second record with the same sequence is refused. The received time stays as first
		// applied, so the age keeps growing with the clock.
		EXPECT_FALSE(Secondary.ApplyFrame(Frame, SecondaryReceiver, Error));
		FOrvixCameraPose Pose;
		ASSERT_TRUE(SecondaryReceiver.GetLatest(1, Pose));
		EXPECT_DOUBLE_EQ(Clock.Seconds() - Pose.ReceivedTime, 1.0) << "the age goes on, as on the primary";
	}

	TEST_F(FOrvixClusterSyncTest, ANodeJoiningLateIsRightFromItsFirstRecord)
	{
		// Fifty frames build up state the late node never saw; talent 1 ends at X 49.
		for (int Frame = 0; Frame < 50; ++Frame)
		{
			FeedCamera(PrimaryReceiver, 1, Frame);
			FeedTalent(PrimaryReceiver, 1, Frame);
			ShareOneFrame();
		}
		// A fresh receiver and sync object stand for a node starting now. Its first record must
		// carry the whole state.
		FOrvixLinkReceiver LateReceiver;
		LateReceiver.SetFollowsPrimary(true);
		FOrvixClusterSync Late(FOrvixClusterNode{"node_late", false});
		FeedCamera(PrimaryReceiver, 1, 77.0);
		const FOrvixClusterFrame Frame = Primary.CaptureFrame(PrimaryReceiver, Settings);
		std::string Error;
		ASSERT_TRUE(Late.ApplyFrame(Frame, LateReceiver, Error)) << Error;
		FOrvixCameraPose Pose;
		FOrvixTalentPose Talent;
		ASSERT_TRUE(LateReceiver.GetLatest(0, Pose));
		ASSERT_TRUE(LateReceiver.GetTalent(1, Talent));
		// Camera 0, the last to speak, is camera 1 at 77, so X is 7700. The talent keeps its last
		// value of 49, so X is 4900.
		EXPECT_EQ(Pose.Location.X, 7700.0);
		EXPECT_EQ(Talent.Location.X, 4900.0);
		EXPECT_EQ(Late.GetSequence(), Frame.Sequence);
	}

	TEST_F(FOrvixClusterSyncTest, WhenThePrimarysTrackingStopsEveryNodeAgesAlike)
	{
		FeedCamera(PrimaryReceiver, 1, 1.0);
		// 150 frames of 1/60 s run 2.5 s past the only pose, so the 2-second mark falls near frame
		// 120, and both nodes must cross it at the same frame.
		for (int Frame = 0; Frame < 150; ++Frame)
		{
			ShareOneFrame();
			Clock.Advance(1.0 / 60.0);
			FOrvixCameraPose OnPrimary;
			FOrvixCameraPose OnSecondary;
			ASSERT_TRUE(PrimaryReceiver.GetLatest(1, OnPrimary));
			ASSERT_TRUE(SecondaryReceiver.GetLatest(1, OnSecondary));
			// The 2-second "stopped sending" rule reads the same on both.
			ASSERT_EQ(Clock.Seconds() - OnPrimary.ReceivedTime > 2.0, Clock.Seconds() - OnSecondary.ReceivedTime > 2.0) << Frame;
			ASSERT_EQ(OnSecondary.Location.X, 100.0);
		}
	}

	TEST_F(FOrvixClusterSyncTest, NoRecordKeepsTheLastPosesAndIsLoggedOnce)
	{
		FCapturingLogSink Log;
		FeedCamera(PrimaryReceiver, 1, 1.0);
		ShareOneFrame();
		FQueueChannel Empty;
		// Three frames without a record log one warning, not three.
		for (int Frame = 0; Frame < 3; ++Frame)
		{
			Secondary.SyncBeforeTick(Empty, SecondaryReceiver, Settings);
		}
		// A record that fails to decode logs its own warning, and the poses are kept.
		FQueueChannel Garbage;
		Garbage.Records.push_back({1, 2, 3});
		Secondary.SyncBeforeTick(Garbage, SecondaryReceiver, Settings);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(SecondaryReceiver.GetLatest(1, Pose));
		EXPECT_EQ(Pose.Location.X, 100.0);
		// The next good record logs that tracking has come back.
		ShareOneFrame();
		EXPECT_EQ(Log.GetLines(),
			(std::vector<std::string>{
				"LogOrvixLink: Warning: Cluster: no tracking from the cluster's primary node this frame; keeping the last poses",
				"LogOrvixLink: Warning: Cluster: cluster frame of 3 bytes is shorter than its 38-byte header",
				"LogOrvixLink: Cluster: tracking from the primary node again"}));
	}

	TEST_F(FOrvixClusterSyncTest, TextRecordsApplyAsBinaryOnesAndBadTextIsLoggedOnce)
	{
		FCapturingLogSink Log;
		FeedCamera(PrimaryReceiver, 1, 1.0);
		const std::string Text = EncodeClusterFrameText(Primary.CaptureFrame(PrimaryReceiver, Settings));
		EXPECT_TRUE(Secondary.ApplyFrameText(Text, SecondaryReceiver));
		// The same bad text twice logs a single warning.
		EXPECT_FALSE(Secondary.ApplyFrameText("zz", SecondaryReceiver));
		EXPECT_FALSE(Secondary.ApplyFrameText("zz", SecondaryReceiver));
		FOrvixCameraPose Pose;
		ASSERT_TRUE(SecondaryReceiver.GetLatest(0, Pose));
		EXPECT_EQ(Pose.Location.X, 100.0);
		ASSERT_EQ(Log.GetLines().size(), 1u);
		EXPECT_EQ(Log.GetLines()[0].rfind("LogOrvixLink: Warning: Cluster: cluster frame text has", 0), 0u) << Log.GetLines()[0];
	}

	TEST_F(FOrvixClusterSyncTest, AFloodOfCameraNumbersIsCappedButTheFollowedCameraStays)
	{
		// A hundred camera ids exceed the snapshot's camera cap.
		for (int Id = 0; Id < 100; ++Id)
		{
			FeedCamera(PrimaryReceiver, uint8_t(Id), Id);
		}
		Settings.CameraId = 90;
		// Camera 5 spoke last and camera 90 is the one the settings follow. Both must survive the
		// cap, the followed camera first.
		FeedCamera(PrimaryReceiver, 5, 5.0); // spoke last
		const FOrvixClusterFrame Frame = Primary.CaptureFrame(PrimaryReceiver, Settings);
		ASSERT_EQ(Frame.Tracking.Cameras.size(), size_t(FOrvixTrackingSnapshot::MaxCameras));
		EXPECT_EQ(Frame.Tracking.Cameras[0].CameraId, 90);
		EXPECT_EQ(Frame.Tracking.Cameras[1].CameraId, 5);
		std::string Error;
		ASSERT_TRUE(Secondary.ApplyFrame(EncodeClusterFrame(Frame), SecondaryReceiver, Error)) << Error;
		FOrvixCameraPose Pose;
		// The last speaker survives the trip, so camera 0 still resolves to camera 5 on the
		// secondary.
		ASSERT_TRUE(SecondaryReceiver.GetLatest(0, Pose));
		EXPECT_EQ(Pose.CameraId, 5);
		ASSERT_TRUE(SecondaryReceiver.GetLatest(90, Pose));
	}
}
