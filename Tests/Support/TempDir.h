/*
 * Gives each test its own folder under the system temp directory and deletes it with all its
 * contents when the object goes. WriteFile and ReadFile take paths relative to that folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace Orvix::Testing
{
	// A fresh folder for one test, removed with everything in it afterwards.
	class FTempDir
	{
	public:
		FTempDir()
		{
			// This is null outside a running test, so the name falls back to "test"; the random
			// number keeps repeated runs of one test apart.
			const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
			std::random_device Random;
			Path = std::filesystem::temp_directory_path() /
				("orvix-" + std::string(Info ? Info->name() : "test") + "-" + std::to_string(Random()));
			std::filesystem::create_directories(Path);
		}
		~FTempDir()
		{
			// The error_code overload keeps the destructor from throwing when removal fails.
			std::error_code Error;
			std::filesystem::remove_all(Path, Error);
		}
		FTempDir(const FTempDir&) = delete;
		FTempDir& operator=(const FTempDir&) = delete;

		const std::filesystem::path& Get() const { return Path; }

		// Makes any missing parent folders and overwrites an existing file.
		void WriteFile(const std::filesystem::path& Relative, const std::string& Text) const
		{
			std::filesystem::create_directories((Path / Relative).parent_path());
			std::ofstream Stream(Path / Relative, std::ios::binary | std::ios::trunc);
			Stream << Text;
		}

		// A missing file reads as empty text.
		std::string ReadFile(const std::filesystem::path& Relative) const
		{
			std::ifstream Stream(Path / Relative, std::ios::binary);
			std::ostringstream Buffer;
			Buffer << Stream.rdbuf();
			return Buffer.str();
		}

	private:
		std::filesystem::path Path;
	};
}
