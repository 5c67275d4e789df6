/*
 * Routes the core's process-wide clock, frame counter and log output to the engine through three
 * objects of static lifetime. Install raises the four core categories to VeryVerbose and registers
 * the objects. Uninstall unregisters them in reverse order and sets the categories back to Log.
 * Each log line is converted to FString once, then matched by the address of its category to one
 * of four engine categories. Any other category goes to LogOrvixLink.
 */
#include "OrvixEngineHooks.h"

#include "OrvixLinkModule.h"
#include "OrvixStrings.h"

#include "CoreGlobals.h"
#include "CoreMinimal.h"
#include "HAL/PlatformTime.h"

#include "Core/Platform/Clock.h"
#include "Core/Platform/FrameCounter.h"
#include "Core/Platform/Log.h"

#include <initializer_list>

namespace
{
	// Seconds from the engine's platform timer, returned unchanged.
	class FEngineClock final : public Orvix::IOrvixClock
	{
	public:
		double Seconds() const override { return FPlatformTime::Seconds(); }
	};

	class FEngineFrameCounter final : public Orvix::IOrvixFrameCounter
	{
	public:
		// The engine's global frame count, widened to the core's unsigned 64-bit type.
		uint64_t Frame() const override { return static_cast<uint64_t>(GFrameCounter); }
	};

// UE_LOG needs the category and the verbosity as names, so each pair is spelled out once here.
#define ORVIX_FORWARD_LINE(EngineCategory)                                                                                                 \
	switch (Verbosity)                                                                                                                     \
	{                                                                                                                                      \
	case Orvix::ELogVerbosity::Fatal: /* the editor must survive the core's worst line */                                                  \
	case Orvix::ELogVerbosity::Error:                                                                                                      \
		UE_LOG(EngineCategory, Error, TEXT("%s"), *Line);                                                                                  \
		break;                                                                                                                             \
	case Orvix::ELogVerbosity::Warning:                                                                                                    \
		UE_LOG(EngineCategory, Warning, TEXT("%s"), *Line);                                                                                \
		break;                                                                                                                             \
	case Orvix::ELogVerbosity::Display:                                                                                                    \
		UE_LOG(EngineCategory, Display, TEXT("%s"), *Line);                                                                                \
		break;                                                                                                                             \
	case Orvix::ELogVerbosity::Log:                                                                                                        \
		UE_LOG(EngineCategory, Log, TEXT("%s"), *Line);                                                                                    \
		break;                                                                                                                             \
	case Orvix::ELogVerbosity::Verbose:                                                                                                    \
		UE_LOG(EngineCategory, Verbose, TEXT("%s"), *Line);                                                                                \
		break;                                                                                                                             \
	case Orvix::ELogVerbosity::VeryVerbose:                                                                                                \
		UE_LOG(EngineCategory, VeryVerbose, TEXT("%s"), *Line);                                                                            \
		break;                                                                                                                             \
	}

	// Each core category goes to the engine category of the same name, where the engine's own
	// filter and the log window apply.
	class FEngineLogSink final : public Orvix::IOrvixLogSink
	{
	public:
		// Categories are matched by address, so only these exact category objects reach their own
		// engine category. Any other category object, even one with the same name, falls through
		// to LogOrvixLink.
		void Write(const Orvix::FLogCategory& Category, Orvix::ELogVerbosity Verbosity, std::string_view Text) override
		{
			// Converted once before the branch; every UE_LOG passes it as a "%s" argument, so
			// percent signs in the core's text are printed rather than read as format specifiers.
			const FString Line = OrvixStrings::ToEngine(Text);
			if (&Category == &Orvix::LogOrvixNdi)
			{
				ORVIX_FORWARD_LINE(LogOrvixNdi)
			}
			else if (&Category == &Orvix::LogOrvixNdiIn)
			{
				ORVIX_FORWARD_LINE(LogOrvixNdiIn)
			}
			else if (&Category == &Orvix::LogOrvixTalent)
			{
				ORVIX_FORWARD_LINE(LogOrvixTalent)
			}
			else
			{
				ORVIX_FORWARD_LINE(LogOrvixLink)
			}
		}
	};

#undef ORVIX_FORWARD_LINE

	// The core keeps raw pointers to these, which stay valid because the objects live for the
	// whole process; Uninstall clears the pointers.
	FEngineClock EngineClock;
	FEngineFrameCounter EngineFrameCounter;
	FEngineLogSink EngineLogSink;
}

namespace OrvixEngineHooks
{
	void Install()
	{
		// The engine's categories filter (and the console changes them); the core's let all pass.
		for (Orvix::FLogCategory* Category : {&Orvix::LogOrvixLink, &Orvix::LogOrvixNdi, &Orvix::LogOrvixNdiIn, &Orvix::LogOrvixTalent})
		{
			Category->SetVerbosity(Orvix::ELogVerbosity::VeryVerbose);
		}
		// Each Install stores a pointer to one of the static objects; the core uses it until
		// Uninstall hands it nullptr.
		Orvix::FClock::Install(&EngineClock);
		Orvix::FFrameCounter::Install(&EngineFrameCounter);
		Orvix::InstallLogSink(&EngineLogSink);
	}

	// Undoes Install in reverse order. The sink goes first, so nothing logged while the other
	// hooks are removed reaches the engine sink.
	void Uninstall()
	{
		Orvix::InstallLogSink(nullptr);
		Orvix::FFrameCounter::Install(nullptr);
		Orvix::FClock::Install(nullptr);
		for (Orvix::FLogCategory* Category : {&Orvix::LogOrvixLink, &Orvix::LogOrvixNdi, &Orvix::LogOrvixNdiIn, &Orvix::LogOrvixTalent})
		{
			// Back at Log, the core's own filter again drops Verbose and VeryVerbose lines before
			// they reach any sink.
			Category->SetVerbosity(Orvix::ELogVerbosity::Log);
		}
	}
}
