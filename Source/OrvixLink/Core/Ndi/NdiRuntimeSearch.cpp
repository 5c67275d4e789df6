/*
 * Builds an ordered list of candidate paths for the NDI runtime library on Windows, Linux or
 * macOS, with the environment variables first and then fixed install folders. It then picks the
 * first candidate that exists as a regular file. The environment lookup and the existence test are
 * passed in as functions, so BuildNdiRuntimeCandidates and PickNdiRuntimeLibrary work on whatever
 * inputs they are given. CurrentNdiRuntimeCandidates and FindNdiRuntimeLibrary use the process's
 * own environment and file system.
 */
#include "Core/Ndi/NdiRuntimeSearch.h"

#include "Core/Platform/ProcessEnvironment.h"
#include "Core/Platform/StringFormat.h"

#include <filesystem>
#include <system_error>

namespace Orvix
{
	namespace
	{
		// Joins as the engine's path combine does: one '/' unless the folder already ends in a separator.
		std::string JoinPath(const std::string& Folder, const char* FileName)
		{
			// "C:/NDI/" with "x.dll" gives "C:/NDI/x.dll", and "/opt/ndi" gives
			// "/opt/ndi/libndi.so.6"; an empty folder yields "/" plus the file name.
			const bool bEndsInSeparator = !Folder.empty() && (Folder.back() == '/' || Folder.back() == '\\');
			return bEndsInSeparator ? Folder + FileName : Folder + "/" + FileName;
		}

		void AddFromVariable(std::vector<std::string>& Candidates,
			const std::function<std::optional<std::string>(const char*)>& GetEnvironment, const char* Variable, const char* FileName)
		{
			const std::optional<std::string> Value = GetEnvironment(Variable);
			// An unset or empty variable adds nothing, so no candidate is ever made from the file
			// name alone.
			if (Value && !Value->empty())
			{
				Candidates.push_back(JoinPath(*Value, FileName));
			}
		}

		void AddWindowsCandidates(
			std::vector<std::string>& Candidates, const std::function<std::optional<std::string>(const char*)>& GetEnvironment)
		{
			const char* const FileName = "Processing.NDI.Lib.x64.dll";
			// The variables come before the fixed folders, and V6 before V5; list order is
			// priority, because the pick takes the first file that exists.
			AddFromVariable(Candidates, GetEnvironment, "NDI_RUNTIME_DIR_V6", FileName);
			AddFromVariable(Candidates, GetEnvironment, "NDI_RUNTIME_DIR_V5", FileName);
			const char* const Base = "C:/Program Files/NDI";
			for (const char* Version : {"6", "5"})
			{
				// For Version "6", this gives "C:/Program Files/NDI/NDI 6
				// Runtime/v6/Processing.NDI.Lib.x64.dll".
				Candidates.push_back(Printf("%s/NDI %s Runtime/v%s/Processing.NDI.Lib.x64.dll", Base, Version, Version));
				Candidates.push_back(Printf("%s/NDI %s Tools/Runtime/Processing.NDI.Lib.x64.dll", Base, Version));
				Candidates.push_back(Printf("%s/NDI %s SDK/Bin/x64/Processing.NDI.Lib.x64.dll", Base, Version));
			}
		}

		void AddLinuxCandidates(
			std::vector<std::string>& Candidates, const std::function<std::optional<std::string>(const char*)>& GetEnvironment)
		{
			AddFromVariable(Candidates, GetEnvironment, "NDI_RUNTIME_DIR_V6", "libndi.so.6");
			AddFromVariable(Candidates, GetEnvironment, "NDI_RUNTIME_DIR_V5", "libndi.so.5");
			// The file name is the outer loop, so all four folders are tried for libndi.so.6
			// before any is tried for libndi.so.5.
			for (const char* FileName : {"libndi.so.6", "libndi.so.5"})
			{
				for (const char* Folder : {"/usr/local/lib", "/usr/lib", "/usr/lib64", "/usr/lib/x86_64-linux-gnu"})
				{
					Candidates.push_back(JoinPath(Folder, FileName));
				}
			}
		}

		void AddMacCandidates(
			std::vector<std::string>& Candidates, const std::function<std::optional<std::string>(const char*)>& GetEnvironment)
		{
			// Both variables use the same file name, since macOS has no versioned library name
			// here.
			AddFromVariable(Candidates, GetEnvironment, "NDI_RUNTIME_DIR_V6", "libndi.dylib");
			AddFromVariable(Candidates, GetEnvironment, "NDI_RUNTIME_DIR_V5", "libndi.dylib");
			Candidates.push_back("/usr/local/lib/libndi.dylib");
			Candidates.push_back("/Library/NDI SDK for Apple/lib/macOS/libndi.dylib");
		}

		bool IsExistingFile(const std::string& Path)
		{
			std::error_code Error;
			// Going through u8string makes the filesystem read the path's bytes as UTF-8.
			const std::filesystem::path FilePath(std::u8string(Path.begin(), Path.end()));
			// The error_code overload returns false on any failure, such as a missing path or a
			// denied access, instead of throwing.
			return std::filesystem::is_regular_file(FilePath, Error);
		}
	}

	std::vector<std::string> BuildNdiRuntimeCandidates(
		ENdiRuntimeSystem System, const std::function<std::optional<std::string>(const char*)>& GetEnvironment)
	{
		std::vector<std::string> Candidates;
		// A System outside the three cases leaves the list empty, which the pick turns into an
		// empty path and then a NotFound load.
		switch (System)
		{
		case ENdiRuntimeSystem::Windows:
			AddWindowsCandidates(Candidates, GetEnvironment);
			break;
		case ENdiRuntimeSystem::Linux:
			AddLinuxCandidates(Candidates, GetEnvironment);
			break;
		case ENdiRuntimeSystem::MacOS:
			AddMacCandidates(Candidates, GetEnvironment);
			break;
		}
		return Candidates;
	}

	std::string PickNdiRuntimeLibrary(const std::vector<std::string>& Candidates, const std::function<bool(const std::string&)>& FileExists)
	{
		for (const std::string& Candidate : Candidates)
		{
			if (FileExists(Candidate))
			{
				return Candidate;
			}
		}
		// An empty string means nothing was found; LoadNdiRuntime reports an empty path as
		// NotFound.
		return std::string();
	}

	std::vector<std::string> CurrentNdiRuntimeCandidates()
	{
		return BuildNdiRuntimeCandidates(CurrentNdiRuntimeSystem(), GetProcessEnvironment);
	}

	bool NdiRuntimeFileExists(const std::string& Path)
	{
		// The same test that FindNdiRuntimeLibrary uses when it picks a candidate.
		return IsExistingFile(Path);
	}

	std::string FindNdiRuntimeLibrary()
	{
		return PickNdiRuntimeLibrary(CurrentNdiRuntimeCandidates(), IsExistingFile);
	}

	const std::string& NdiRuntimeNotFoundText()
	{
		static const std::string Text = "NDI runtime not found: install the free NDI Tools (https://ndi.video/tools/)";
		return Text;
	}
}
