/*
 * Defines the log categories and routes each OrvixLog call: a verbosity the category suppresses is
 * dropped, any other goes to the installed sink. That sink is a stderr writer unless
 * InstallLogSink put another there, and passing null puts the stderr writer back.
 */
#include "Core/Platform/Log.h"

#include <cstdio>
#include <mutex>

namespace Orvix
{
	FLogCategory LogOrvixLink("LogOrvixLink");
	FLogCategory LogOrvixNdi("LogOrvixNdi");
	FLogCategory LogOrvixNdiIn("LogOrvixNdiIn");
	FLogCategory LogOrvixTalent("LogOrvixTalent");

	namespace
	{
		class FStderrLogSink final : public IOrvixLogSink
		{
		public:
			void Write(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Text) override
			{
				// The newline is added before the lock, so each line goes out in one fwrite under
				// the lock and lines written through this sink from different threads never
				// interleave.
				const std::string Line = FormatLogLine(Category, Verbosity, Text) + "\n";
				std::lock_guard<std::mutex> Guard(Lock);
				std::fwrite(Line.data(), 1, Line.size(), stderr);
			}

		private:
			std::mutex Lock;
		};

		FStderrLogSink StderrSink;
		std::atomic<IOrvixLogSink*> InstalledSink{&StderrSink};
	}

	std::string_view VerbosityName(ELogVerbosity Verbosity)
	{
		switch (Verbosity)
		{
		case ELogVerbosity::Fatal:
			return "Fatal";
		case ELogVerbosity::Error:
			return "Error";
		case ELogVerbosity::Warning:
			return "Warning";
		case ELogVerbosity::Display:
			return "Display";
		case ELogVerbosity::Log:
			// Log has no word, so FormatLogLine gives "LogOrvixNdi: text" rather than
			// "LogOrvixNdi: Error: text".
			return "";
		case ELogVerbosity::Verbose:
			return "Verbose";
		case ELogVerbosity::VeryVerbose:
			return "VeryVerbose";
		}
		return "";
	}

	std::string FormatLogLine(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Text)
	{
		std::string Line = Category.GetName();
		Line += ": ";
		const std::string_view Word = VerbosityName(Verbosity);
		if (!Word.empty())
		{
			Line += Word;
			Line += ": ";
		}
		Line += Text;
		return Line;
	}

	void OrvixLog(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Text)
	{
		if (Category.IsSuppressed(Verbosity))
		{
			return;
		}
		InstalledSink.load(std::memory_order_acquire)->Write(Category, Verbosity, Text);
	}

	void InstallLogSink(IOrvixLogSink* Sink)
	{
		// Null never reaches OrvixLog, which calls through the pointer without a check.
		InstalledSink.store(Sink ? Sink : &StderrSink, std::memory_order_release);
	}
}
