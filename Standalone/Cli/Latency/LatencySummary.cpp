/*
 * Reduces a set of latency samples to median, nearest-rank 95th percentile and worst. It then
 * writes those, each also in frames of the stream, together with every sample, as one JSON line.
 */
#include "Cli/Latency/LatencySummary.h"

#include "Cli/JsonLine.h"

#include <algorithm>
#include <cmath>

namespace Orvix::Cli
{
	// The samples come by value, so the sort below leaves the caller's order untouched.
	FLatencySummary SummariseLatencies(std::vector<double> SamplesMs)
	{
		FLatencySummary Summary;
		if (SamplesMs.empty())
		{
			return Summary;
		}
		std::sort(SamplesMs.begin(), SamplesMs.end());
		const size_t Count = SamplesMs.size();
		// Odd counts take the middle sample; even counts average the two middle ones, so 10, 20,
		// 30, 40 gives 25.
		Summary.MedianMs = Count % 2 == 1 ? SamplesMs[Count / 2] : (SamplesMs[Count / 2 - 1] + SamplesMs[Count / 2]) / 2.0;
		// Ten samples give ceil(9.5) = 10, which is index 9, the worst; one sample gives
		// ceil(0.95) = 1, which is index 0.
		const size_t Rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(Count)));
		Summary.Percentile95Ms = SamplesMs[(std::max)(Rank, size_t(1)) - 1];
		Summary.WorstMs = SamplesMs.back();
		return Summary;
	}

	std::string FormatLatencyJson(const std::string& To, const std::string& Source, const std::vector<double>& SamplesMs, double FrameRate)
	{
		const FLatencySummary Summary = SummariseLatencies(SamplesMs);
		// A frame rate of zero or less turns every frame figure into 0 instead of dividing by
		// zero.
		const double FrameMs = FrameRate > 0.0 ? 1000.0 / FrameRate : 0.0;
		const auto Frames = [FrameMs](double Ms) { return FrameMs > 0.0 ? Ms / FrameMs : 0.0; };
		const nlohmann::json Result = {{"to", To}, {"source", Source}, {"switches", SamplesMs.size()}, {"frame_rate", FrameRate},
			{"median_ms", Summary.MedianMs}, {"p95_ms", Summary.Percentile95Ms}, {"worst_ms", Summary.WorstMs},
			{"median_frames", Frames(Summary.MedianMs)}, {"p95_frames", Frames(Summary.Percentile95Ms)},
			{"worst_frames", Frames(Summary.WorstMs)}, {"samples_ms", SamplesMs}};
		return JsonLine(Result);
	}
}
