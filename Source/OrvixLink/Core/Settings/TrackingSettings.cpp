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

		bool IsPositive(float Value)
		{
			return std::isfinite(Value) && Value > 0.0f;
		}

		// Each check names the first setting it refuses; empty when all are usable.
		std::string CheckZoom(const FOrvixLinkSettings& Settings, EOrvixFreeDZoomUnits& OutUnits)
		{
			if (!ParseZoomUnits(Settings.FreeDZoomUnits, OutUnits))
			{
				return Printf(
					"FreeDZoomUnits: '%s' is not Linear, FocalLengthTimes100 or FocalLengthTimes64", Settings.FreeDZoomUnits.c_str());
			}
			if (Settings.FreeDZoomMin == Settings.FreeDZoomMax)
			{
				return Printf("FreeDZoomMin and FreeDZoomMax are both %d: the zoom range must not be empty", Settings.FreeDZoomMin);
			}
			if (!IsPositive(Settings.FreeDFocalMin) || !IsPositive(Settings.FreeDFocalMax))
			{
				return "FreeDFocalMin and FreeDFocalMax must be focal lengths above 0 mm";
			}
			return std::string();
		}

		std::string CheckFocus(const FOrvixLinkSettings& Settings, EOrvixFreeDFocusUnits& OutUnits)
		{
			if (!ParseFocusUnits(Settings.FreeDFocusUnits, OutUnits))
			{
				return Printf("FreeDFocusUnits: '%s' is not None, MillimetresTimes10 or Linear", Settings.FreeDFocusUnits.c_str());
			}
			if (Settings.FreeDFocusMin == Settings.FreeDFocusMax)
			{
				return Printf("FreeDFocusMin and FreeDFocusMax are both %d: the focus range must not be empty", Settings.FreeDFocusMin);
			}
			if (!IsPositive(Settings.FreeDFocusNear) || !IsPositive(Settings.FreeDFocusFar))
			{
				return "FreeDFocusNear and FreeDFocusFar must be distances above 0 cm";
			}
			return std::string();
		}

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
		Receiver.SetOptions(MakeTrackingOptions(Settings));
		Receiver.Poll(Settings.Port);
	}

	FOrvixTrackingOptions MakeTrackingOptions(const FOrvixLinkSettings& Settings)
	{
		FOrvixTrackingOptions Options;
		FOrvixFreeDLens& Lens = Options.Lens;

		EOrvixFreeDZoomUnits ZoomUnits = EOrvixFreeDZoomUnits::Linear;
		if (const std::string Problem = CheckZoom(Settings, ZoomUnits); !Problem.empty())
		{
			AddProblem(Options.Problem, Problem + " (using 0 to 65535 as 18 to 120 mm)");
		}
		else
		{
			Lens.ZoomUnits = ZoomUnits;
			Lens.ZoomMin = Settings.FreeDZoomMin;
			Lens.ZoomMax = Settings.FreeDZoomMax;
			Lens.FocalMin = Settings.FreeDFocalMin;
			Lens.FocalMax = Settings.FreeDFocalMax;
		}
		if (std::string Error; !ParseFreeDLensTable(Settings.FreeDLensTable, Lens.Table, Error) && !Settings.FreeDLensTable.empty())
		{
			AddProblem(Options.Problem, "FreeDLensTable: " + Error + " (using the linear zoom mapping)");
		}

		EOrvixFreeDFocusUnits FocusUnits = EOrvixFreeDFocusUnits::None;
		if (const std::string Problem = CheckFocus(Settings, FocusUnits); !Problem.empty())
		{
			AddProblem(Options.Problem, Problem + " (FreeD focus not read)");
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
			Options.bRefuseEverySender = true;
			AddProblem(Options.Problem, "TrackingSources: " + Error + " (no sender is accepted until it is fixed)");
		}
		return Options;
	}

	bool CheckTrackingSettings(const FOrvixLinkSettings& Settings, std::string& OutError)
	{
		EOrvixFreeDZoomUnits ZoomUnits;
		EOrvixFreeDFocusUnits FocusUnits;
		std::vector<FOrvixFreeDLensPoint> Points;
		std::vector<FOrvixIpv4Range> Ranges;
		std::string Error;
		if (Error = CheckZoom(Settings, ZoomUnits); Error.empty())
		{
			Error = CheckFocus(Settings, FocusUnits);
		}
		if (Error.empty() && !Settings.FreeDLensTable.empty() && !ParseFreeDLensTable(Settings.FreeDLensTable, Points, Error))
		{
			Error = "FreeDLensTable: " + Error;
		}
		if (Error.empty() && !ParseTrackingSources(Settings.TrackingSources, Ranges, Error))
		{
			Error = "TrackingSources: " + Error;
		}
		if (!Error.empty())
		{
			OutError = Error;
			return false;
		}
		return true;
	}
}
