#include "Cli/Ndi/NdiRuntimeChoice.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/ProcessEnvironment.h"

#include <filesystem>
#include <system_error>

namespace Orvix::Cli
{
	namespace
	{
		bool IsSet(const char* Name)
		{
			const std::optional<std::string> Value = GetProcessEnvironment(Name);
			return Value && !Value->empty();
		}

		// The library file the search would take from a folder named by NDI_RUNTIME_DIR_V6.
		std::string LibraryIn(const std::string& Folder)
		{
			return BuildNdiRuntimeCandidates(CurrentNdiRuntimeSystem(), [&Folder](const char* Name) {
				return std::string(Name) == "NDI_RUNTIME_DIR_V6" ? std::optional<std::string>(Folder) : std::nullopt;
			}).front();
		}
	}

	std::string FindStandInRuntimeFolder()
	{
		const std::string Executable = GetExecutablePath();
		if (Executable.empty())
		{
			return std::string();
		}
		const std::filesystem::path Beside = std::filesystem::path(Executable).parent_path();
		// Installed: <bin>/ndi-standin; build tree: where CMake put it, relative to the executable.
		for (const std::filesystem::path& Folder : {Beside / "ndi-standin", Beside / ORVIX_NDI_STANDIN_FROM_CLI})
		{
			std::error_code Error;
			const std::filesystem::path Normal = Folder.lexically_normal();
			if (NdiRuntimeFileExists(LibraryIn(Normal.string())))
			{
				return Normal.string();
			}
		}
		return std::string();
	}

	FNdiRuntimeChoice ChooseNdiRuntime()
	{
		FNdiRuntimeChoice Choice;
		const std::string StandIn = FindStandInRuntimeFolder();
		if (!IsSet("NDI_RUNTIME_DIR_V6") && !IsSet("NDI_RUNTIME_DIR_V5") && FindNdiRuntimeLibrary().empty() && !StandIn.empty())
		{
			SetProcessEnvironment("NDI_RUNTIME_DIR_V6", StandIn);
		}
		Choice.Path = FindNdiRuntimeLibrary();
		Choice.bStandIn = !StandIn.empty() && GetProcessEnvironment("NDI_RUNTIME_DIR_V6") == StandIn && Choice.Path == LibraryIn(StandIn);
		if (Choice.bStandIn)
		{
			Choice.Note = "No NDI runtime installed: using the stand-in runtime beside orvix-link (" + Choice.Path + ")";
		}
		return Choice;
	}
}
