#include "Cli/Latency/LatencySummary.h"

#include <algorithm>
#include <cmath>

namespace Orvix::Cli
{
	FLatencySummary SummariseLatencies(std::vector<double> SamplesMs)
	{
		FLatencySummary Summary;
		if (SamplesMs.empty())
		{
			return Summary;
		}
		std::sort(SamplesMs.begin(), SamplesMs.end());
		const size_t Count = SamplesMs.size();
		Summary.MedianMs = Count % 2 == 1 ? SamplesMs[Count / 2] : (SamplesMs[Count / 2 - 1] + SamplesMs[Count / 2]) / 2.0;
		const size_t Rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(Count)));
		Summary.Percentile95Ms = SamplesMs[(std::max)(Rank, size_t(1)) - 1];
		Summary.WorstMs = SamplesMs.back();
		return Summary;
	}
}
