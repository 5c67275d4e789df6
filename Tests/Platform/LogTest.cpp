/*
 * Checks that FormatLogLine writes "Category: Verbosity: text" and leaves out the word for Log,
 * and that all four categories start at Log. Checks that a category's filter drops less severe
 * lines for that category only, and that an FCapturingLogSink collects lines only while it exists.
 * A test that changes a filter wraps it in an FVerbosityRestore.
 */
#include "Core/Platform/Log.h"

#include "Core/Platform/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvix
{
	namespace
	{
		// Puts a category's filter back, so one test's setting never leaks into the next.
		class FVerbosityRestore
		{
		public:
			// Saves the filter on construction and puts it back on destruction, so the setting
			// returns even when an assertion ends the test early.
			explicit FVerbosityRestore(FLogCategory& InCategory) : Category(InCategory), Saved(InCategory.GetVerbosity()) {}
			~FVerbosityRestore() { Category.SetVerbosity(Saved); }
			FVerbosityRestore(const FVerbosityRestore&) = delete;
			FVerbosityRestore& operator=(const FVerbosityRestore&) = delete;

		private:
			FLogCategory& Category;
			ELogVerbosity Saved;
		};

		struct FLineCase
		{
			const char* Name;
			// A reference, so each case names one of the global categories rather than a copy of
			// it.
			const FLogCategory& Category;
			ELogVerbosity Verbosity;
			const char* Text;
			const char* Expected;
		};
	}

	TEST(FLogTest, LinesReadLikeTheEngines)
	{
		// TextKeptAsIs shows that percent signs and other bytes pass through unchanged, so the
		// text is never used as a format. EmptyText shows that an empty text still gets its full
		// prefix.
		const FLineCase Cases[] = {
			{"WarningCarriesItsWord", LogOrvixNdi, ELogVerbosity::Warning, "NDI not started: no runtime",
				"LogOrvixNdi: Warning: NDI not started: no runtime"},
			{"LogHasNoWord", LogOrvixLink, ELogVerbosity::Log, "Orvix Link loaded", "LogOrvixLink: Orvix Link loaded"},
			{"Error", LogOrvixNdiIn, ELogVerbosity::Error, "x", "LogOrvixNdiIn: Error: x"},
			{"Display", LogOrvixTalent, ELogVerbosity::Display, "x", "LogOrvixTalent: Display: x"},
			{"Fatal", LogOrvixLink, ELogVerbosity::Fatal, "x", "LogOrvixLink: Fatal: x"},
			{"Verbose", LogOrvixLink, ELogVerbosity::Verbose, "x", "LogOrvixLink: Verbose: x"},
			{"VeryVerbose", LogOrvixLink, ELogVerbosity::VeryVerbose, "x", "LogOrvixLink: VeryVerbose: x"},
			{"TextKeptAsIs", LogOrvixNdi, ELogVerbosity::Log, "100% %s: \xC3\xA9", "LogOrvixNdi: 100% %s: \xC3\xA9"},
			{"EmptyText", LogOrvixNdi, ELogVerbosity::Warning, "", "LogOrvixNdi: Warning: "},
		};
		for (const FLineCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(FormatLogLine(Case.Category, Case.Verbosity, Case.Text), Case.Expected);
		}
	}

	TEST(FLogTest, CategoriesStartAtLogVerbosity)
	{
		for (const FLogCategory* Category : {&LogOrvixLink, &LogOrvixNdi, &LogOrvixNdiIn, &LogOrvixTalent})
		{
			SCOPED_TRACE(Category->GetName());
			EXPECT_EQ(Category->GetVerbosity(), ELogVerbosity::Log);
		}
	}

	TEST(FLogTest, CategoryFilterDropsLessSevereLines)
	{
		const FCapturingLogSink Sink;
		const FVerbosityRestore Restore(LogOrvixNdi);

		OrvixLog(LogOrvixNdi, ELogVerbosity::Log, "shown at default");
		OrvixLog(LogOrvixNdi, ELogVerbosity::Verbose, "hidden at default");

		// At Warning, Display is dropped while Warning and Error pass; at the default Log, Verbose
		// was dropped above.
		LogOrvixNdi.SetVerbosity(ELogVerbosity::Warning);
		OrvixLog(LogOrvixNdi, ELogVerbosity::Display, "hidden at Warning");
		OrvixLog(LogOrvixNdi, ELogVerbosity::Warning, "shown at Warning");
		OrvixLog(LogOrvixNdi, ELogVerbosity::Error, "error at Warning");
		OrvixLog(LogOrvixLink, ELogVerbosity::Log, "other category unaffected");

		const std::vector<std::string> Expected = {
			"LogOrvixNdi: shown at default",
			"LogOrvixNdi: Warning: shown at Warning",
			"LogOrvixNdi: Error: error at Warning",
			"LogOrvixLink: other category unaffected",
		};
		EXPECT_EQ(Sink.GetLines(), Expected);
	}

	TEST(FLogTest, UninstalledSinkNoLongerReceivesLines)
	{
		std::vector<std::string> Lines;
		{
			const FCapturingLogSink Sink;
			OrvixLog(LogOrvixLink, ELogVerbosity::Log, "captured");
			// Copied while the first sink is alive; Later, made after it, must hold only "second".
			Lines = Sink.GetLines();
		}
		const FCapturingLogSink Later;
		OrvixLog(LogOrvixLink, ELogVerbosity::Log, "second");
		EXPECT_EQ(Lines, std::vector<std::string>{"LogOrvixLink: captured"});
		EXPECT_EQ(Later.GetLines(), std::vector<std::string>{"LogOrvixLink: second"});
	}
}
