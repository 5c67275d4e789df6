#pragma once

#include <string>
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

	// The --json result line: where the tracking went, the source watched, the summary in
	// milliseconds and in frames of the stream, and every sample.
	std::string FormatLatencyJson(const std::string& To, const std::string& Source, const std::vector<double>& SamplesMs, double FrameRate);
}
