#include "NdiStandIn/Announcement.h"
#include "NdiStandIn/StandInSystem.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

namespace Orvix::NdiStandIn
{
	namespace
	{
		std::string Valid(const std::string& Name)
		{
			return FormatAnnouncement({"HOST (" + Name + ")", 4321, CurrentProcessId()});
		}

		bool Contains(const std::vector<std::string>& Lines, const std::string& Text)
		{
			return std::find(Lines.begin(), Lines.end(), Text) != Lines.end();
		}
	}

	// A FIFO given an announcement's name would block a plain open() until a writer came.
	TEST(StandInAnnouncementFileTest, FifoIsRefusedWithoutBlocking)
	{
		const Testing::FTempDir Folder;
		const std::string Fifo = (Folder.Get() / "7-7.source").string();
		ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);

		std::future<std::vector<std::string>> Refused = std::async(std::launch::async, [&] {
			std::vector<std::string> Why;
			ReadLiveAnnouncements(Folder.Get().string(), Why);
			return Why;
		});
		if (Refused.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
		{
			// Releases the blocked reader so the test can end, then fails.
			const int Writer = ::open(Fifo.c_str(), O_WRONLY | O_NONBLOCK);
			Refused.wait();
			::close(Writer);
			FAIL() << "reading the announcements blocked on a FIFO";
		}
		EXPECT_TRUE(Contains(Refused.get(), "7-7.source: is not a regular file"));

		std::string Text;
		std::string Error;
		EXPECT_FALSE(ReadRegularFile(Fifo, 100, Text, Error));
	}

	// Announcements are written by rename, never linked: a link could point anywhere.
	TEST(StandInAnnouncementFileTest, LinksAndFoldersAreRefused)
	{
		const Testing::FTempDir Folder;
		const std::filesystem::path Elsewhere = Folder.Get() / "elsewhere";
		const std::filesystem::path Announcements = Folder.Get() / "announcements";
		Folder.WriteFile("elsewhere/real.source", Valid("Linked"));
		Folder.WriteFile("announcements/1-1.source", Valid("Plain"));
		std::filesystem::create_symlink(Elsewhere / "real.source", Announcements / "2-2.source");
		std::filesystem::create_directory(Announcements / "3-3.source");

		std::vector<std::string> Refused;
		const std::vector<FSourceAnnouncement> Live = ReadLiveAnnouncements(Announcements.string(), Refused);
		ASSERT_EQ(Live.size(), 1u);
		EXPECT_EQ(Live[0].FullName, "HOST (Plain)");
		EXPECT_TRUE(Contains(Refused, "2-2.source: is a link"));
		EXPECT_TRUE(Contains(Refused, "3-3.source: is not a regular file"));
	}

	TEST(StandInAnnouncementFileTest, ReadsAtMostTheLimit)
	{
		const Testing::FTempDir Folder;
		Folder.WriteFile("big.source", std::string(10000, 'x'));
		std::string Text;
		std::string Error;
		ASSERT_TRUE(ReadRegularFile((Folder.Get() / "big.source").string(), 4097, Text, Error)) << Error;
		EXPECT_EQ(Text.size(), 4097u);
	}

	// A machine's folder fills with the files of processes long gone; each look must not open them all.
	TEST(StandInAnnouncementFileTest, FilesOfDeadProcessesAreNotRead)
	{
		const Testing::FTempDir Folder;
		constexpr int Stale = 20000;
		for (int Index = 0; Index < Stale; ++Index)
		{
			// Above any process number the system hands out, and not what an announcement holds.
			std::ofstream((Folder.Get() / (std::to_string(2147483647 - Index) + "-1.source")).string()) << "stale";
		}
		std::ofstream((Folder.Get() / (std::to_string(CurrentProcessId()) + "-4321.source")).string()) << Valid("Alive");

		std::vector<std::string> Refused;
		const std::vector<FSourceAnnouncement> Live = ReadLiveAnnouncements(Folder.Get().string(), Refused);
		ASSERT_EQ(Live.size(), 1u);
		EXPECT_EQ(Live[0].FullName, "HOST (Alive)");
		EXPECT_TRUE(Refused.empty()) << Refused.size() << " refused, the first: " << Refused.front();
	}
}
