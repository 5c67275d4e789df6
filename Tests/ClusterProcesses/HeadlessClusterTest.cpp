#include "Core/Platform/StringFormat.h"
#include "Host/ChildProcess.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Support/ExclusiveUdpPort.h"
#include "Support/FreeUdpPort.h"
#include "Support/Loopback.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"
#include "Support/RunCommand.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#ifdef ORVIX_TEST_ORVIX_LINK
namespace Orvix
{
	namespace
	{
		using FFrames = std::map<uint64_t, nlohmann::json>; // by cluster frame

		// One node: "orvix-link play" in a process of its own, its JSON lines in a file.
		class FNode
		{
		public:
			// Paths are single-quoted for the shell, and exec replaces the shell with the program
			// so Wait and Kill act on it directly. Standard output and errors go to files named
			// after the node id in the project directory.
			FNode(const Testing::FTempDir& Project, std::string InId, const std::vector<std::string>& Arguments) : Id(std::move(InId))
			{
				OutPath = (Project.Get() / (Id + ".jsonl")).string();
				ErrPath = (Project.Get() / (Id + ".err")).string();
				std::string Command = "exec '" + std::string(ORVIX_TEST_ORVIX_LINK) + "' play --project '" + Project.Get().string() +
					"' --cluster-node " + Id;
				for (const std::string& Argument : Arguments)
				{
					Command += " " + Argument;
				}
				Command += " > '" + OutPath + "' 2> '" + ErrPath + "'";
				std::string Error;
				EXPECT_TRUE(Process.Start("/bin/sh", {"-c", Command}, Error)) << Error;
			}

			// Generous: the machine may be loaded.
			int Wait() { return Process.Wait(120000); }
			void Kill() { Process.Kill(); }

			// The file may be read while the process still writes, as the waits for progress below
			// do. Parsing without exceptions discards a half-written or non-JSON line. Lines
			// without a cluster frame, or with frame 0, are skipped, and a later line for the same
			// frame replaces an earlier one.
			FFrames ReadFrames() const
			{
				FFrames Frames;
				std::ifstream File(OutPath);
				for (std::string Line; std::getline(File, Line);)
				{
					const nlohmann::json Frame = nlohmann::json::parse(Line, nullptr, false);
					if (!Frame.is_discarded() && Frame.contains("cluster_frame") && Frame["cluster_frame"].get<uint64_t>() > 0)
					{
						Frames[Frame["cluster_frame"].get<uint64_t>()] = Frame;
					}
				}
				return Frames;
			}

			std::string ReadErr() const
			{
				std::ifstream File(ErrPath);
				std::stringstream Text;
				Text << File.rdbuf();
				return Text.str();
			}

			const std::string Id;

		private:
			std::string OutPath;
			std::string ErrPath;
			Host::FChildProcess Process;
		};

		// The host's tracking at 60 Hz, each datagram a few milliseconds early or late, along an orbit.
		class FJitteryTracking
		{
		public:
			// The thread starts in the initializer list. bStop and Sent are declared before
			// Thread, so they are already constructed when it first uses them. The angle steps
			// 0.02 rad and the height rises 0.001 per datagram, so every datagram carries a
			// different pose.
			explicit FJitteryTracking(int32_t Port)
				: Thread([this, Port] {
					  Testing::FLoopbackSender Sender(Port);
					  std::mt19937 Random(60);
					  std::uniform_real_distribution<double> Jitter(-0.006, 0.006);
					  for (int Index = 0; !bStop.load(); ++Index)
					  {
						  Host::FOrvixCameraDatagram Datagram;
						  const double Angle = Index * 0.02;
						  Datagram.Position[0] = 3.0 * std::cos(Angle);
						  Datagram.Position[1] = 3.0 * std::sin(Angle);
						  Datagram.Position[2] = 1.5 + 0.001 * Index;
						  Sender.Send(Host::EncodeOrvixCamera(Datagram));
						  Sent.fetch_add(1);
						  std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60.0 + Jitter(Random)));
					  }
				  })
			{
			}
			~FJitteryTracking() { Stop(); }
			// Tests call this and the destructor calls it again. The joinable check makes the
			// second call do nothing.
			void Stop()
			{
				bStop.store(true);
				if (Thread.joinable())
				{
					Thread.join();
				}
			}
			int64_t GetSent() const { return Sent.load(); }

		private:
			std::atomic<bool> bStop{false};
			std::atomic<int64_t> Sent{0};
			std::thread Thread;
		};

		std::string PoseOf(const nlohmann::json& Frame)
		{
			// A missing focal length dumps as null, so two frames compare equal only if both lack
			// it or both hold the same value.
			return Frame["location"].dump() + Frame["rotation"].dump() + Frame.value("focal_length", nlohmann::json()).dump();
		}

		// Every frame both nodes ran holds the same pose; returns how many they share.
		size_t ExpectSamePoses(const FFrames& Reference, const FFrames& Other, const std::string& OtherId)
		{
			size_t Shared = 0;
			size_t Differing = 0;
			// Frames that only one node ran are skipped, since a node may start after or stop
			// before the reference.
			for (const auto& [Sequence, Frame] : Other)
			{
				const auto Found = Reference.find(Sequence);
				if (Found == Reference.end())
				{
					continue;
				}
				++Shared;
				// Differing grows only when the poses differ, because && stops before the
				// increment otherwise. Only the first three differences are printed, to keep the
				// output readable.
				if (PoseOf(Found->second) != PoseOf(Frame) && ++Differing <= 3)
				{
					ADD_FAILURE() << OtherId << " differs in cluster frame " << Sequence << ": " << PoseOf(Frame) << " against "
								  << PoseOf(Found->second);
				}
			}
			EXPECT_EQ(Differing, 0u) << OtherId;
			return Shared;
		}

		size_t CountDistinctPoses(const FFrames& Frames)
		{
			std::set<std::string> Poses;
			for (const auto& [Sequence, Frame] : Frames)
			{
				Poses.insert(PoseOf(Frame));
			}
			return Poses.size();
		}

		class FHeadlessClusterTest : public testing::Test
		{
		protected:
			void SetUp() override
			{
				// Each test gets its own tracking and cluster ports, so runs do not receive each
				// other's traffic.
				TrackingPort = Testing::FindFreeUdpPort();
				ClusterPort = Testing::FindFreeUdpPort();
				// NDI output stays off unless a test turns it on.
				WriteSettings("bSendNdi=False\n");
			}

			void WriteSettings(const std::string& More)
			{
				// Each call rewrites the whole file, so a test that adds settings passes bSendNdi
				// again along with them.
				Project.WriteFile(
					"Config/DefaultGame.ini", Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\n%s", TrackingPort, More.c_str()));
			}

			std::vector<std::string> Primary(int32_t Nodes, int32_t Frames) const
			{
				// Only the primary gets --cluster-primary and the node count. The count includes
				// the primary itself, as three nodes pass 3.
				return {"--cluster", Address(), "--cluster-primary", "--cluster-nodes", std::to_string(Nodes), "--json", "--rate", "240",
					"--frames", std::to_string(Frames)};
			}

			std::vector<std::string> Secondary(int32_t Frames) const
			{
				return {"--cluster", Address(), "--json", "--rate", "240", "--frames", std::to_string(Frames)};
			}

			std::string Address() const { return "127.0.0.1:" + std::to_string(ClusterPort); }

			Testing::FTempDir Project;
			int32_t TrackingPort = 0;
			int32_t ClusterPort = 0;
		};
	}

	TEST_F(FHeadlessClusterTest, EveryNodeAppliesTheSamePoseFrameByFrame)
	{
		FJitteryTracking Tracking(TrackingPort);
		// The secondaries start before the primary. Each may still miss a few frames at either
		// end, which the bound of 590 out of 600 allows.
		FNode Left(Project, "node_left", Secondary(600));
		FNode Right(Project, "node_right", Secondary(600));
		FNode Main(Project, "node_main", Primary(3, 600));
		ASSERT_EQ(Main.Wait(), 0) << Main.ReadErr();
		ASSERT_EQ(Left.Wait(), 0) << Left.ReadErr();
		ASSERT_EQ(Right.Wait(), 0) << Right.ReadErr();
		Tracking.Stop();

		const FFrames Reference = Main.ReadFrames();
		// The primary must have a line for every one of its 600 frames.
		ASSERT_EQ(Reference.size(), 600u);
		// More than 20 different poses show that the tracking moved during the run, so matching
		// poses are not equal by chance.
		EXPECT_GT(CountDistinctPoses(Reference), 20u) << "the camera moved while the cluster ran";
		for (const FNode* Node : {&Left, &Right})
		{
			const FFrames Frames = Node->ReadFrames();
			// The lock-step leaves a node at most the frames it began after, or ended before, the primary.
			EXPECT_GE(ExpectSamePoses(Reference, Frames, Node->Id), 590u) << Node->Id;
			for (const auto& [Sequence, Frame] : Frames)
			{
				ASSERT_EQ(Frame["node"], Node->Id);
				// No secondary may ever report a failure to listen, since it never opens the
				// tracking port.
				ASSERT_EQ(Frame["status"].get<std::string>().find("Could not listen"), std::string::npos) << Frame["status"];
			}
		}
	}

	TEST_F(FHeadlessClusterTest, ASecondaryNeverOpensTheTrackingPort)
	{
		// Another program holds the port: the primary cannot listen, and the secondary never tries.
		const FExclusiveUdpPort Other(TrackingPort);
		ASSERT_EQ(Other.GetPort(), TrackingPort) << Other.GetError();
		FNode Follower(Project, "node_b", Secondary(60));
		FNode Main(Project, "node_a", Primary(2, 60));
		ASSERT_EQ(Main.Wait(), 0) << Main.ReadErr();
		ASSERT_EQ(Follower.Wait(), 0) << Follower.ReadErr();
		const FFrames Primary = Main.ReadFrames();
		const FFrames Frames = Follower.ReadFrames();
		ASSERT_FALSE(Primary.empty());
		ASSERT_FALSE(Frames.empty());
		// The primary's last status reports that it cannot bind the tracking port.
		EXPECT_NE(Primary.rbegin()->second["status"].get<std::string>().find("Could not listen"), std::string::npos);
		// The follower reports that it follows and has heard nothing, because the primary heard
		// nothing either.
		EXPECT_EQ(Frames.rbegin()->second["status"], "Following the cluster's primary node, nothing from Orvix yet");
		EXPECT_EQ(Follower.ReadErr().find("Could not listen"), std::string::npos) << Follower.ReadErr();
	}

	TEST_F(FHeadlessClusterTest, ANodeJoiningLateFollowsFromItsFirstFrame)
	{
		FJitteryTracking Tracking(TrackingPort);
		FNode Main(Project, "node_main", Primary(1, 1200));
		// Joins once the primary runs, whenever that is on a loaded machine.
		const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		// Rereads the primary's output until it has 200 frames. The 60-second limit stops the wait
		// if the primary stalls.
		while (Main.ReadFrames().size() < 200 && std::chrono::steady_clock::now() < Until)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		FNode Late(Project, "node_late", Secondary(300));
		ASSERT_EQ(Main.Wait(), 0) << Main.ReadErr();
		ASSERT_EQ(Late.Wait(), 0) << Late.ReadErr();
		Tracking.Stop();
		const FFrames Reference = Main.ReadFrames();
		const FFrames Frames = Late.ReadFrames();
		ASSERT_FALSE(Frames.empty());
		// A first frame number of at least 200 shows the late node picked up the primary's running
		// sequence.
		EXPECT_GE(Frames.begin()->first, 200u) << "it joined late";
		// At least 250 of its 300 frames must match the primary's poses.
		EXPECT_GE(ExpectSamePoses(Reference, Frames, Late.Id), 250u);
		// The primary logs each node that joins.
		EXPECT_NE(Main.ReadErr().find("Cluster: node node_late joined"), std::string::npos) << Main.ReadErr();
	}

	TEST_F(FHeadlessClusterTest, WhenThePrimarysTrackingStopsEveryNodeHoldsTheLastPose)
	{
		FJitteryTracking Tracking(TrackingPort);
		FNode Follower(Project, "node_b", Secondary(1000));
		FNode Main(Project, "node_a", Primary(2, 1000));
		// The tracking stops a little way in; the cluster runs on for seconds after it.
		const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (Main.ReadFrames().size() < 100 && std::chrono::steady_clock::now() < Until)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		Tracking.Stop();
		ASSERT_EQ(Main.Wait(), 0) << Main.ReadErr();
		ASSERT_EQ(Follower.Wait(), 0) << Follower.ReadErr();
		const FFrames Reference = Main.ReadFrames();
		const FFrames Frames = Follower.ReadFrames();
		EXPECT_GE(ExpectSamePoses(Reference, Frames, Follower.Id), 990u);
		ASSERT_FALSE(Frames.empty());
		// Both nodes end on the last pose heard before the tracking stopped.
		EXPECT_EQ(PoseOf(Frames.rbegin()->second), PoseOf(Reference.rbegin()->second));
		for (const FFrames* Node : {&Reference, &Frames})
		{
			// Both nodes' last status must report the stop, which shows the secondary ages the
			// primary's poses the same way.
			const std::string Status = Node->rbegin()->second["status"];
			EXPECT_EQ(Status.rfind("Orvix stopped sending (last camera ", 0), 0u) << Status;
		}
	}

	TEST_F(FHeadlessClusterTest, EachNodeSendsItsPictureUnderItsOwnName)
	{
		const std::string Announcements = Testing::UseStandInRuntime(Testing::NdiTestRuntimeDir());
		// A random number in the name keeps sources from other runs apart.
		const std::string Name = Printf("Orvix Cluster %u", std::random_device()());
		// Only node_a and node_c are listed, so node_b must not announce a source.
		WriteSettings("bSendNdi=True\nNdiName=" + Name + "\nNdiClusterNodes=node_a, node_c\nOutputWidth=64\nOutputHeight=36\n");
		// No frame limit is given, so the nodes would run for up to 120 s. They are killed as soon
		// as both sources are seen.
		const std::vector<std::string> Quiet = {"--cluster", Address(), "--window", "64x36", "--rate", "30", "--seconds", "120"};
		FNode Second(Project, "node_b", Quiet);
		FNode Third(Project, "node_c", Quiet);
		std::vector<std::string> PrimaryArguments = Quiet;
		PrimaryArguments.insert(PrimaryArguments.end(), {"--cluster-primary", "--cluster-nodes", "3"});
		FNode Main(Project, "node_a", PrimaryArguments);

		std::set<std::string> Found;
		const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		// Each listing takes about a second, and the loop ends when both sources are found or
		// after 60 s.
		while (Found.size() < 2 && std::chrono::steady_clock::now() < Until)
		{
			const Testing::FCommandResult Result = Testing::RunOrvixLink({"ndi", "list", "--seconds", "1", "--json"});
			std::istringstream Lines(Result.Out);
			for (std::string Line; std::getline(Lines, Line);)
			{
				const nlohmann::json Event = nlohmann::json::parse(Line, nullptr, false);
				const std::string Source = Event.is_discarded() ? "" : Event.value("name", "");
				if (Source.find(Name) != std::string::npos)
				{
					// Full NDI names put the machine name first and the source name in
					// parentheses. The text after the first '(' is therefore the source name
					// followed by the closing parenthesis, hence the doubled ')' in the
					// expectation.
					Found.insert(Source.substr(Source.find('(') + 1));
				}
			}
		}
		Main.Kill();
		Second.Kill();
		Third.Kill();
		std::error_code Ignored;
		std::filesystem::remove_all(Announcements, Ignored);
		EXPECT_EQ(Found, (std::set<std::string>{Name + " (node_a))", Name + " (node_c))"}))
			<< "node_b is not in NdiClusterNodes, and each name carries its node";
	}
}
#endif
