#pragma once

namespace Orvix::Cli
{
	// While it lives, Ctrl-C (SIGINT) asks the running command to stop instead of killing the
	// process; the previous handler comes back afterwards. One at a time.
	class FStopSignal
	{
	public:
		FStopSignal();
		~FStopSignal();
		FStopSignal(const FStopSignal&) = delete;
		FStopSignal& operator=(const FStopSignal&) = delete;

		static bool IsStopRequested();
	};
}
