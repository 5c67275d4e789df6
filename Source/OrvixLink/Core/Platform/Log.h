#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvix
{
	// The engine's verbosity levels, most severe first.
	enum class ELogVerbosity : uint8_t
	{
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
	};

	// A log category with its runtime verbosity filter (default Log, as the engine's).
	class FLogCategory
	{
	public:
		explicit constexpr FLogCategory(const char* InName) : Name(InName) {}
		FLogCategory(const FLogCategory&) = delete;
		FLogCategory& operator=(const FLogCategory&) = delete;

		const char* GetName() const { return Name; }
		ELogVerbosity GetVerbosity() const { return Verbosity.load(std::memory_order_relaxed); }
		void SetVerbosity(ELogVerbosity InVerbosity) { Verbosity.store(InVerbosity, std::memory_order_relaxed); }
		bool IsSuppressed(ELogVerbosity LineVerbosity) const { return LineVerbosity > GetVerbosity(); }

	private:
		const char* Name;
		std::atomic<ELogVerbosity> Verbosity{ELogVerbosity::Log};
	};

	extern FLogCategory LogOrvixLink;
	extern FLogCategory LogOrvixNdi;
	extern FLogCategory LogOrvixNdiIn;
	extern FLogCategory LogOrvixTalent;

	// Where lines go. Called on whichever thread logs; a sink must be thread-safe.
	class IOrvixLogSink
	{
	public:
		virtual ~IOrvixLogSink() = default;
		virtual void Write(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Text) = 0;
	};

	// "Warning", "Error", ...; empty for Log, which the engine's lines show without a word.
	std::string_view VerbosityName(ELogVerbosity Verbosity);

	// A line in the engine's shape: "LogOrvixNdi: Warning: text", "LogOrvixLink: text".
	std::string FormatLogLine(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Text);

	// Writes the line unless the category filters it out.
	void OrvixLog(const FLogCategory& Category, ELogVerbosity Verbosity, std::string_view Text);

	// The sink must outlive its installation; nullptr restores the stderr sink.
	void InstallLogSink(IOrvixLogSink* Sink);
}
