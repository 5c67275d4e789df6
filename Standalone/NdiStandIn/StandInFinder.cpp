/*
 * Lists live sources from the announcement folder. Scan reads the folder, reports each malformed
 * entry once and sorts by name without regard to case. WaitForSources rescans every ScanIntervalMs
 * until the list differs from LastSeen. GetCurrentSources rebuilds the strings and the
 * NDIlib_source_t array it hands out. Both take Lock, so one waits while the other runs, and both
 * can replace LastSeen.
 */
#include "NdiStandIn/StandInFinder.h"

#include "NdiStandIn/StandInDiagnostics.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Orvix::NdiStandIn
{
	namespace
	{
		constexpr int ScanIntervalMs = 20;
	}

	FStandInFinder::FStandInFinder() : Folder(AnnouncementFolder())
	{
	}

	std::vector<FSourceAnnouncement> FStandInFinder::Scan()
	{
		std::vector<std::string> Refused;
		std::vector<FSourceAnnouncement> Live = ReadLiveAnnouncements(Folder, Refused);
		for (const std::string& Why : Refused)
		{
			ReportOnce("ignored a malformed announcement " + Why);
		}
		// Lower-cases ASCII only. The stable sort keeps entries whose names differ only in case in
		// the order they were read.
		const auto Lower = [](unsigned char Character) { return Character >= 'A' && Character <= 'Z' ? Character - 'A' + 'a' : Character; };
		std::stable_sort(Live.begin(), Live.end(), [&](const FSourceAnnouncement& Left, const FSourceAnnouncement& Right) {
			return std::lexicographical_compare(Left.FullName.begin(), Left.FullName.end(), Right.FullName.begin(), Right.FullName.end(),
				[&](char A, char B) { return Lower(static_cast<unsigned char>(A)) < Lower(static_cast<unsigned char>(B)); });
		});
		return Live;
	}

	bool FStandInFinder::SameSet(const std::vector<FSourceAnnouncement>& A, const std::vector<FSourceAnnouncement>& B)
	{
		// Order matters here, which works because both lists come from Scan already sorted;
		// unequal lengths compare unequal.
		return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const FSourceAnnouncement& Left, const FSourceAnnouncement& Right) {
			return Left.FullName == Right.FullName && Left.Port == Right.Port;
		});
	}

	bool FStandInFinder::WaitForSources(uint32_t TimeoutMs)
	{
		// The lock is held through the whole wait, so a GetCurrentSources on another thread waits
		// as well.
		std::lock_guard<std::mutex> Guard(Lock);
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
		for (;;)
		{
			std::vector<FSourceAnnouncement> Live = Scan();
			// While LastSeen is still empty, any live source returns true at once. A TimeoutMs of
			// 0 scans once.
			if (!SameSet(Live, LastSeen))
			{
				LastSeen = std::move(Live);
				return true;
			}
			const auto Now = std::chrono::steady_clock::now();
			if (Now >= Deadline)
			{
				return false;
			}
			std::this_thread::sleep_for((std::min)(
				std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Now), std::chrono::milliseconds(ScanIntervalMs)));
		}
	}

	const NDIlib_source_t* FStandInFinder::GetCurrentSources(uint32_t& OutCount)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		LastSeen = Scan();
		Names.clear();
		Addresses.clear();
		Sources.clear();
		for (const FSourceAnnouncement& Announcement : LastSeen)
		{
			Names.push_back(Announcement.FullName);
			Addresses.push_back("127.0.0.1:" + std::to_string(Announcement.Port));
		}
		// Pointers are taken only once both vectors are complete, so no reallocation moves them.
		for (size_t Index = 0; Index < Names.size(); ++Index)
		{
			NDIlib_source_t Source{};
			Source.p_ndi_name = Names[Index].c_str();
			Source.p_url_address = Addresses[Index].c_str();
			Sources.push_back(Source);
		}
		OutCount = static_cast<uint32_t>(Sources.size());
		// An empty list gives nullptr with OutCount 0.
		return Sources.empty() ? nullptr : Sources.data();
	}
}
