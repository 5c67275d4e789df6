#include "Core/Platform/DynamicLibrary.h"

#include "Platform/LibraryFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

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
	}

	// Windows looks for a DLL's own DLLs beside the program, not beside the DLL: without widening,
	// a runtime whose companions sit in its folder does not load.
	TEST(FDynamicLibraryWindowsTest, CompanionIsOnlyFoundWhenItsFolderIsSearched)
	{
		const FLibraryFolder Folder;
		Folder.Copy(ORVIX_TEST_COMPANION);
		const std::string Path = Folder.Copy(ORVIX_TEST_DEPENDENT);

		std::string Error;
		EXPECT_EQ(FDynamicLibrary::Load(Path, false, Error), nullptr);
		EXPECT_NE(Error.find("LoadLibraryW failed"), std::string::npos) << Error;

		Error.clear();
		EXPECT_NE(FDynamicLibrary::Load(Path, true, Error), nullptr) << Error;
	}

	// The host process may have set its own DLL directory (the engine does); a widened load puts
	// it back afterwards instead of clearing it.
	TEST(FDynamicLibraryWindowsTest, WidenedLoadKeepsTheProcessDllDirectory)
	{
		const FLibraryFolder Folder;
		const std::string Path = Folder.Copy(ORVIX_TEST_LIBRARY);
		const std::wstring HostDirectory = Folder.GetPath().wstring();
		ASSERT_TRUE(::SetDllDirectoryW(HostDirectory.c_str()));

		std::string Error;
		EXPECT_NE(FDynamicLibrary::Load(Path, true, Error), nullptr) << Error;
		EXPECT_EQ(CurrentDllDirectory(), HostDirectory);

		::SetDllDirectoryW(nullptr);
		EXPECT_NE(FDynamicLibrary::Load(Path, true, Error), nullptr) << Error;
		EXPECT_EQ(CurrentDllDirectory(), L"");
	}
}
