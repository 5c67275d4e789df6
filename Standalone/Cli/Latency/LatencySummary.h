#pragma once

#include <vector>

namespace Orvix::Cli
{
	// What a crew reads off a set of measured latencies, milliseconds.
	struct FLatencySummary
	{
		double MedianMs = 0.0;
		double Percentile95Ms = 0.0; // nearest rank: the smallest sample that 95 % of them do not exceed
		double WorstMs = 0.0;
	};

	// All zero for no samples.
	FLatencySummary SummariseLatencies(std::vector<double> SamplesMs);
}
