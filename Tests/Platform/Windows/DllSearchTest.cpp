#include "Core/Platform/DynamicLibrary.h"

#include "Platform/LibraryFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace Orvix
{
	namespace
	{
		std::wstring CurrentDllDirectory()
		{
			wchar_t Buffer[MAX_PATH + 1] = {};
			const DWORD Length = ::GetDllDirectoryW(MAX_PATH + 1, Buffer);
			return std::wstring(Buffer, Length);
		}

		std::wstring Wide(const std::string& Utf8)
		{
			return std::filesystem::path(std::u8string(Utf8.begin(), Utf8.end())).wstring();
		}
	}

	// Windows looks for a DLL's own DLLs beside the program, not beside the DLL: a plain load of a
	// runtime whose companions sit in its folder fails, ours succeeds.
	TEST(FDynamicLibraryWindowsTest, CompanionIsFoundInTheLibrarysFolder)
	{
		const FLibraryFolder Folder;
		Folder.Copy(ORVIX_TEST_COMPANION);
		const std::string Path = Folder.Copy(ORVIX_TEST_DEPENDENT);
		ASSERT_EQ(::LoadLibraryW(Wide(Path).c_str()), nullptr) << "the companion must not be on the default search path";

		std::string Error;
		EXPECT_NE(FDynamicLibrary::Load(Path, Error), nullptr) << Error;
	}

	// The folder is widened for the one load: the process-wide DLL directory (the engine sets its
	// own) is neither read nor changed, so loads on other threads never see another folder.
	TEST(FDynamicLibraryWindowsTest, LoadLeavesTheProcessDllDirectoryAlone)
	{
		const FLibraryFolder Folder;
		const FLibraryFolder Other;
		Folder.Copy(ORVIX_TEST_COMPANION);
		const std::string Path = Folder.Copy(ORVIX_TEST_DEPENDENT);
		const std::wstring HostDirectory = Other.GetPath().wstring();
		ASSERT_TRUE(::SetDllDirectoryW(HostDirectory.c_str()));

		std::string Error;
		EXPECT_NE(FDynamicLibrary::Load(Path, Error), nullptr) << Error;
		EXPECT_EQ(CurrentDllDirectory(), HostDirectory);
		::SetDllDirectoryW(nullptr);
	}

	// A variable may name its folder with forward slashes or relative to the working folder; the
	// per-load search needs a full path with backslashes, which the loader makes.
	TEST(FDynamicLibraryWindowsTest, LoadsThroughARelativePathWithForwardSlashes)
	{
		const FLibraryFolder Folder;
		Folder.Copy(ORVIX_TEST_COMPANION);
		Folder.Copy(ORVIX_TEST_DEPENDENT);
		const std::filesystem::path Previous = std::filesystem::current_path();
		std::filesystem::current_path(Folder.GetPath().parent_path());
		const std::u8string Relative =
			(Folder.GetPath().filename() / std::filesystem::path(ORVIX_TEST_DEPENDENT).filename()).generic_u8string();

		std::string Error;
		void* Handle = FDynamicLibrary::Load(std::string(Relative.begin(), Relative.end()), Error);
		std::filesystem::current_path(Previous);
		EXPECT_NE(Handle, nullptr) << Error;
	}
}
