#pragma once

#include "Core/Platform/ProcessEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// The NDI runtime a test loads is chosen when the tests run: ORVIX_TEST_NDI_RUNTIME_DIR names
// the folder of another runtime (scripts/test-real-ndi.sh points it at the real one); unset,
// the tests load the stand-in built with them. Include only where ORVIX_TEST_NDI_STANDIN_DIR
// is defined.
namespace Orvix::Testing
{
	inline const std::optional<std::string>& OtherNdiTestRuntimeDir()
	{
		static const std::optional<std::string> Folder = []() -> std::optional<std::string> {
			std::optional<std::string> Value = GetProcessEnvironment("ORVIX_TEST_NDI_RUNTIME_DIR");
			return Value && !Value->empty() ? Value : std::nullopt;
		}();
		return Folder;
	}

	inline bool IsStandInNdiTestRuntime()
	{
		return !OtherNdiTestRuntimeDir().has_value();
	}

	inline const char* NdiTestRuntimeDir()
	{
		return IsStandInNdiTestRuntime() ? ORVIX_TEST_NDI_STANDIN_DIR : OtherNdiTestRuntimeDir()->c_str();
	}
}

// For a test of the stand-in itself or of its fault hooks, which another runtime does not have.
#define ORVIX_SKIP_UNLESS_NDI_STAND_IN(Why)                                                                                                \
	if (!::Orvix::Testing::IsStandInNdiTestRuntime())                                                                                      \
	GTEST_SKIP() << "stand-in only (" Why "); this run loads the NDI runtime in ORVIX_TEST_NDI_RUNTIME_DIR"
