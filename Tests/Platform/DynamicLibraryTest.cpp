/*
 * Copies small test libraries into an FLibraryFolder, whose folder name is not ASCII, and loads
 * them with FDynamicLibrary::Load. Load returns a handle, or null with a reason in Error. The
 * tests then call the exports that GetExport finds.
 */
#include "Core/Platform/DynamicLibrary.h"

#include "Platform/LibraryFolder.h"

#include <gtest/gtest.h>

namespace Orvix
{
	namespace
	{
		using FAnswerFunction = int (*)();

		FAnswerFunction AsFunction(void* Export)
		{
			return reinterpret_cast<FAnswerFunction>(Export);
		}
	}

	TEST(FDynamicLibraryTest, LoadsThroughANonAsciiPathAndCallsAnExport)
	{
		const FLibraryFolder Folder;
		const std::string Path = Folder.Copy(ORVIX_TEST_LIBRARY);
		// The returned path must carry the folder's name as UTF-8 bytes, so Load really receives a
		// non-ASCII path.
		ASSERT_NE(Path.find("Biblioth\xC3\xA8que \xC3\x9Cn\xC3\xAF"), std::string::npos) << "the path should be UTF-8";

		std::string Error;
		void* Handle = FDynamicLibrary::Load(Path, Error);
		ASSERT_NE(Handle, nullptr) << Error;
		EXPECT_TRUE(Error.empty());

		void* Export = FDynamicLibrary::GetExport(Handle, "OrvixTestLibraryAnswer");
		ASSERT_NE(Export, nullptr);
		EXPECT_EQ(AsFunction(Export)(), 42);
	}

	TEST(FDynamicLibraryTest, MissingExportIsNull)
	{
		const FLibraryFolder Folder;
		std::string Error;
		void* Handle = FDynamicLibrary::Load(Folder.Copy(ORVIX_TEST_LIBRARY), Error);
		ASSERT_NE(Handle, nullptr) << Error;

		EXPECT_EQ(FDynamicLibrary::GetExport(Handle, "NDIlib_recv_create_v3"), nullptr);
		EXPECT_EQ(FDynamicLibrary::GetExport(Handle, ""), nullptr);
		// Null also comes back for an empty name and for a null handle.
		EXPECT_EQ(FDynamicLibrary::GetExport(nullptr, "OrvixTestLibraryAnswer"), nullptr);
	}

	TEST(FDynamicLibraryTest, MissingFileFailsWithAReason)
	{
		const FLibraryFolder Folder;
		const std::u8string Missing = (Folder.GetPath() / "Processing.NDI.Lib.x64.dll").u8string();

		std::string Error;
		EXPECT_EQ(FDynamicLibrary::Load(std::string(Missing.begin(), Missing.end()), Error), nullptr);
		EXPECT_FALSE(Error.empty());
	}

	TEST(FDynamicLibraryTest, LoadsALibraryWhoseCompanionSitsBesideIt)
	{
		const FLibraryFolder Folder;
		// The companion is copied in first, so it already sits beside the dependent when that
		// library loads.
		Folder.Copy(ORVIX_TEST_COMPANION);
		const std::string Path = Folder.Copy(ORVIX_TEST_DEPENDENT);

		std::string Error;
		void* Handle = FDynamicLibrary::Load(Path, Error);
		ASSERT_NE(Handle, nullptr) << Error;
		void* Export = FDynamicLibrary::GetExport(Handle, "OrvixTestDependentValue");
		ASSERT_NE(Export, nullptr);
		// 7 from the companion times 6 in the dependent gives 42, which proves the companion was
		// resolved.
		EXPECT_EQ(AsFunction(Export)(), 42);
	}
}
