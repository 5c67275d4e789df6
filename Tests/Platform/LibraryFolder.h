#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace Orvix
{
	// A fresh folder whose name is not ASCII ("Bibliothèque Ünï"), into which the tests copy the
	// libraries they load: the path reaches the loader as UTF-8 and must arrive intact (UTF-16 for
	// LoadLibraryW). Unique per test, so parallel runs never share it.
	class FLibraryFolder
	{
	public:
		FLibraryFolder()
		{
			std::random_device Random;
			Root = std::filesystem::temp_directory_path() / ("OrvixPlatformTest-" + std::to_string(Random()) + std::to_string(Random()));
			Folder = Root / std::filesystem::path(u8"Biblioth\u00e8que \u00dcn\u00ef");
			std::filesystem::create_directories(Folder);
		}

		~FLibraryFolder()
		{
			// A loaded DLL cannot be deleted on Windows; what stays behind is in the temp folder.
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}

		FLibraryFolder(const FLibraryFolder&) = delete;
		FLibraryFolder& operator=(const FLibraryFolder&) = delete;

		// Copies the file in; the copy's full path in UTF-8.
		std::string Copy(const std::filesystem::path& Source) const
		{
			const std::filesystem::path Target = Folder / Source.filename();
			std::filesystem::copy_file(Source, Target, std::filesystem::copy_options::overwrite_existing);
			const std::u8string Utf8 = Target.u8string();
			return std::string(Utf8.begin(), Utf8.end());
		}

		const std::filesystem::path& GetPath() const { return Folder; }

	private:
		std::filesystem::path Root;
		std::filesystem::path Folder;
	};
}
