/*
 * Turns the lens, delay and sender settings into receiver options, and lists which of those
 * settings the page would refuse. ZoomProblems and FocusProblems check the unit names and ranges.
 * MakeTrackingOptions copies a lens group only when its check is clean, and otherwise records the
 * group's first problem and keeps the lens defaults. ListTrackingSettingsProblems instead returns
 * every line. PollTracking rebuilds the options only when the settings snapshot kept in MadeFrom
 * differs from the current settings, then polls the port.
 */
#include "Core/Settings/TrackingSettings.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Settings/ConfigText.h"
#include "Core/Tracking/OrvixLinkReceiver.h"

#include <algorithm>
#include <cmath>

namespace Orvix
{
	namespace
	{
		// Looks Name up in the three known zoom unit names. OutUnits is written only on a match,
		// so on false the caller's starting value stays.
		bool ParseZoomUnits(std::string_view Name, EOrvixFreeDZoomUnits& OutUnits)
		{
			const struct
			{
				std::string_view Name;
				EOrvixFreeDZoomUnits Units;
			} Names[] = {{"Linear", EOrvixFreeDZoomUnits::Linear}, {"FocalLengthTimes100", EOrvixFreeDZoomUnits::FocalLengthTimes100},
				{"FocalLengthTimes64", EOrvixFreeDZoomUnits::FocalLengthTimes64}};
			for (const auto& Entry : Names)
			{
				if (EqualsIgnoringCase(Entry.Name, Name))
				{
					OutUnits = Entry.Units;
					return true;
				}
			}
			return false;
		}

		bool ParseFocusUnits(std::string_view Name, EOrvixFreeDFocusUnits& OutUnits)
		{
			const struct
			{
				std::string_view Name;
				EOrvixFreeDFocusUnits Units;
			} Names[] = {{"None", EOrvixFreeDFocusUnits::None}, {"MillimetresTimes10", EOrvixFreeDFocusUnits::MillimetresTimes10},
				{"Linear", EOrvixFreeDFocusUnits::Linear}};
			for (const auto& Entry : Names)
			{
				if (EqualsIgnoringCase(Entry.Name, Name))
				{
					OutUnits = Entry.Units;
					return true;
				}
			}
			return false;
		}

		// Infinity would pass the comparison alone and NaN fails it, so both are refused along
		// with zero and negatives.
		bool IsPositive(float Value)
		{
			return std::isfinite(Value) && Value > 0.0f;
		}

		// Each check lists every rule its settings break, one line per rule; empty when all are usable.
		std::vector<std::string> ZoomProblems(const FOrvixLinkSettings& Settings, EOrvixFreeDZoomUnits& OutUnits)
		{
			std::vector<std::string> Problems;
			if (!ParseZoomUnits(Settings.FreeDZoomUnits, OutUnits))
			{
				Problems.push_back(Printf(
					"FreeDZoomUnits: '%s' is not Linear, FocalLengthTimes100 or FocalLengthTimes64", Settings.FreeDZoomUnits.c_str()));
			}
			// Only equal bounds are refused. A Min above Max passes this check.
			if (Settings.FreeDZoomMin == Settings.FreeDZoomMax)
			{
				Problems.push_back(
					Printf("FreeDZoomMin and FreeDZoomMax are both %d: the zoom range must not be empty", Settings.FreeDZoomMin));
			}
			// One line covers either or both bounds being bad.
			if (!IsPositive(Settings.FreeDFocalMin) || !IsPositive(Settings.FreeDFocalMax))
			{
				Problems.push_back("FreeDFocalMin and FreeDFocalMax must be focal lengths above 0 mm");
			}
			return Problems;
		}

		std::vector<std::string> FocusProblems(const FOrvixLinkSettings& Settings, EOrvixFreeDFocusUnits& OutUnits)
		{
			std::vector<std::string> Problems;
			if (!ParseFocusUnits(Settings.FreeDFocusUnits, OutUnits))
			{
				Problems.push_back(
					Printf("FreeDFocusUnits: '%s' is not None, MillimetresTimes10 or Linear", Settings.FreeDFocusUnits.c_str()));
			}
			if (Settings.FreeDFocusMin == Settings.FreeDFocusMax)
			{
				Problems.push_back(
					Printf("FreeDFocusMin and FreeDFocusMax are both %d: the focus range must not be empty", Settings.FreeDFocusMin));
			}
			if (!IsPositive(Settings.FreeDFocusNear) || !IsPositive(Settings.FreeDFocusFar))
			{
				Problems.push_back("FreeDFocusNear and FreeDFocusFar must be distances above 0 cm");
			}
			return Problems;
		}

		// Compared in place: copying a long list every frame would cost what reading it again saves.
		bool IsMadeFrom(const FOrvixTrackingSettingsValues& Values, const FOrvixLinkSettings& Settings)
		{
			return Values.ZoomMin == Settings.FreeDZoomMin && Values.ZoomMax == Settings.FreeDZoomMax &&
				Values.FocalMin == Settings.FreeDFocalMin && Values.FocalMax == Settings.FreeDFocalMax &&
				Values.ZoomUnits == Settings.FreeDZoomUnits && Values.LensTable == Settings.FreeDLensTable &&
				Values.FocusUnits == Settings.FreeDFocusUnits && Values.FocusMin == Settings.FreeDFocusMin &&
				Values.FocusMax == Settings.FreeDFocusMax && Values.FocusNear == Settings.FreeDFocusNear &&
				Values.FocusFar == Settings.FreeDFocusFar && Values.DelayMs == Settings.TrackingDelayMs &&
				Values.Sources == Settings.TrackingSources;
		}

		// Joins non-empty problems with "; ". For example, "" plus "A" gives "A", then adding "B"
		// gives "A; B". An empty Problem changes nothing.
		void AddProblem(std::string& Problems, const std::string& Problem)
		{
			if (!Problem.empty())
			{
				Problems += (Problems.empty() ? "" : "; ") + Problem;
			}
		}
	}

	void PollTracking(FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings)
	{
		// A long sender list or lens table is read when it changes, not every frame.
		const std::optional<FOrvixTrackingSettingsValues>& MadeFrom = Receiver.GetOptions().MadeFrom;
		// No snapshot yet, as on the first poll, also forces a rebuild.
		if (!MadeFrom || !IsMadeFrom(*MadeFrom, Settings))
		{
			Receiver.SetOptions(MakeTrackingOptions(Settings));
		}
		// SetOptions comes first, so this frame's read happens after the options have been
		// replaced.
		Receiver.Poll(Settings.Port);
	}

	FOrvixTrackingOptions MakeTrackingOptions(const FOrvixLinkSettings& Settings)
	{
		FOrvixTrackingOptions Options;
		FOrvixFreeDLens& Lens = Options.Lens;

		// If the check fails, only its first line is reported and Lens keeps its default zoom
		// fields.
		EOrvixFreeDZoomUnits ZoomUnits = EOrvixFreeDZoomUnits::Linear;
		if (const std::vector<std::string> Problems = ZoomProblems(Settings, ZoomUnits); !Problems.empty())
		{
			AddProblem(Options.Problem, Problems.front() + " (using 0 to 65535 as 18 to 120 mm)");
		}
		else
		{
			Lens.ZoomUnits = ZoomUnits;
			Lens.ZoomMin = Settings.FreeDZoomMin;
			Lens.ZoomMax = Settings.FreeDZoomMax;
			Lens.FocalMin = Settings.FreeDFocalMin;
			Lens.FocalMax = Settings.FreeDFocalMax;
		}
		// The table is always parsed, but a failure is reported only for a non-empty table. An
		// empty table means no table at all.
		if (std::string Error; !ParseFreeDLensTable(Settings.FreeDLensTable, Lens.Table, Error) && !Settings.FreeDLensTable.empty())
		{
			AddProblem(Options.Problem, "FreeDLensTable: " + Error + " (using the linear zoom mapping)");
		}

		// Same pattern as zoom: the focus fields are copied only when every focus rule holds.
		EOrvixFreeDFocusUnits FocusUnits = EOrvixFreeDFocusUnits::None;
		if (const std::vector<std::string> Problems = FocusProblems(Settings, FocusUnits); !Problems.empty())
		{
			AddProblem(Options.Problem, Problems.front() + " (FreeD focus not read)");
		}
		else
		{
			Lens.FocusUnits = FocusUnits;
			Lens.FocusMin = Settings.FreeDFocusMin;
			Lens.FocusMax = Settings.FreeDFocusMax;
			Lens.FocusNear = Settings.FreeDFocusNear;
			Lens.FocusFar = Settings.FreeDFocusFar;
		}

		// A stored value beyond the page's limits would ask for more history than is kept.
		const float DelayMs = std::isfinite(Settings.TrackingDelayMs) ? Settings.TrackingDelayMs : 0.0f;
		Options.DelaySeconds = double((std::min)((std::max)(DelayMs, 0.0f), MaxTrackingDelayMs)) / 1000.0;

		if (std::string Error; !ParseTrackingSources(Settings.TrackingSources, Options.Sources, Error))
		{
			// A sender list that does not read refuses everyone rather than accepting everyone.
			Options.bRefuseEverySender = true;
			AddProblem(Options.Problem, "TrackingSources: " + Error + " (no sender is accepted until it is fixed)");
		}
		// The raw settings are stored, not the clamped or fallback values, so IsMadeFrom compares
		// like with like on the next poll.
		Options.MadeFrom = FOrvixTrackingSettingsValues{Settings.FreeDZoomMin, Settings.FreeDZoomMax, Settings.FreeDFocalMin,
			Settings.FreeDFocalMax, Settings.FreeDZoomUnits, Settings.FreeDLensTable, Settings.FreeDFocusUnits, Settings.FreeDFocusMin,
			Settings.FreeDFocusMax, Settings.FreeDFocusNear, Settings.FreeDFocusFar, Settings.TrackingDelayMs, Settings.TrackingSources};
		return Options;
	}

	// Runs the same checks as MakeTrackingOptions but keeps every line. The parsed units, points
	// and ranges are discarded.
	std::vector<std::string> ListTrackingSettingsProblems(const FOrvixLinkSettings& Settings)
	{
		EOrvixFreeDZoomUnits ZoomUnits;
		EOrvixFreeDFocusUnits FocusUnits;
		std::vector<std::string> Problems = ZoomProblems(Settings, ZoomUnits);
		for (std::string& Problem : FocusProblems(Settings, FocusUnits))
		{
			Problems.push_back(std::move(Problem));
		}
		std::vector<FOrvixFreeDLensPoint> Points;
		std::vector<FOrvixIpv4Range> Ranges;
		std::string Error;
		// An empty lens table is allowed here too, matching MakeTrackingOptions.
		if (!Settings.FreeDLensTable.empty() && !ParseFreeDLensTable(Settings.FreeDLensTable, Points, Error))
		{
			Problems.push_back("FreeDLensTable: " + Error);
		}
		if (!ParseTrackingSources(Settings.TrackingSources, Ranges, Error))
		{
			Problems.push_back("TrackingSources: " + Error);
		}
		return Problems;
	}
}
