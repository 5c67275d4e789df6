#include "Cli/Ndi/NdiRuntimeChoice.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/ProcessEnvironment.h"

#include <filesystem>
#include <system_error>

namespace Orvix::Cli
{
	namespace
	{
		// Checked in this order, V6 first, and VariablesWithoutRuntime lists them in the same
		// order.
		const char* const RuntimeVariables[] = {"NDI_RUNTIME_DIR_V6", "NDI_RUNTIME_DIR_V5"};

		// A variable that is set but empty counts as unset.
		bool IsSet(const char* Name)
		{
			const std::optional<std::string> Value = GetProcessEnvironment(Name);
			return Value && !Value->empty();
		}

		// The library file the search would take from Folder named by Variable.
		std::string LibraryIn(const char* Variable, const std::string& Folder)
		{
			// Runs the core's candidate builder with an environment in which only Variable is set,
			// to Folder. The first candidate is then the library path the search would form from
			// that folder alone.
			const std::vector<std::string> Candidates = BuildNdiRuntimeCandidates(CurrentNdiRuntimeSystem(),
				[&](const char* Name) { return std::string(Name) == Variable ? std::optional<std::string>(Folder) : std::nullopt; });
			return Candidates.empty() ? std::string() : Candidates.front();
		}

		// Two spellings of one file (a trailing separator, a relative folder) are the same library.
		bool IsSameFile(const std::string& A, const std::string& B)
		{
			std::error_code Error;
			// The path is built from the UTF-8 bytes through u8string, rather than from the narrow
			// system encoding.
			const auto ToPath = [](const std::string& Utf8) { return std::filesystem::path(std::u8string(Utf8.begin(), Utf8.end())); };
			// The error_code overload of equivalent does not throw; when either file does not
			// exist it gives false, so only an exact string match counts.
			return A == B || std::filesystem::equivalent(ToPath(A), ToPath(B), Error);
		}
	}

	std::string FindStandInRuntimeFolder()
	{
		// Without the executable's own path no folder can be placed beside it, so the result is
		// empty.
		const std::string Executable = GetExecutablePath();
		if (Executable.empty())
		{
			return std::string();
		}
		const std::filesystem::path Beside = std::filesystem::path(Executable).parent_path();
		// Installed: <bin>/ndi-standin; build tree: where CMake put it, relative to the executable.
		for (const std::filesystem::path& Folder : {Beside / "ndi-standin", Beside / ORVIX_NDI_STANDIN_FROM_CLI})
		{
			// lexically_normal folds the "." and ".." segments of the build-tree path, so the
			// returned text is a plain folder path.
			const std::filesystem::path Normal = Folder.lexically_normal();
			// A folder counts only if the library file the search would form from it actually
			// exists.
			if (NdiRuntimeFileExists(LibraryIn("NDI_RUNTIME_DIR_V6", Normal.string())))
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
			Choice.bFellBackToStandIn = true;
		}
		// Searches again after the possible environment change, so Path is the library the core
		// will now find.
		Choice.Path = FindNdiRuntimeLibrary();
		Choice.bStandIn = !StandIn.empty() && !Choice.Path.empty() && IsSameFile(Choice.Path, LibraryIn("NDI_RUNTIME_DIR_V6", StandIn));
		Choice.bFellBackToStandIn = Choice.bFellBackToStandIn && Choice.bStandIn;
		for (const char* Variable : RuntimeVariables)
		{
			// After a fallback, V6 was set by this process itself, so it is neither credited with
			// the choice nor listed as empty.
			if (!IsSet(Variable) || Choice.bFellBackToStandIn)
			{
				continue;
			}
			const std::string Candidate = LibraryIn(Variable, *GetProcessEnvironment(Variable));
			// The first variable whose folder gives exactly Path is credited, and later variables
			// are not looked at. Example: V6 set to a folder without a library, and V5 giving
			// Path, yields VariablesWithoutRuntime "NDI_RUNTIME_DIR_V6" and ChosenBy
			// "NDI_RUNTIME_DIR_V5".
			if (Choice.ChosenBy.empty() && !Choice.Path.empty() && Candidate == Choice.Path)
			{
				Choice.ChosenBy = Variable;
			}
			else if (Choice.ChosenBy.empty())
			{
				Choice.VariablesWithoutRuntime += (Choice.VariablesWithoutRuntime.empty() ? "" : ", ") + std::string(Variable);
			}
		}
		Choice.Note = MakeNdiRuntimeNote(Choice);
		return Choice;
	}

	std::string MakeNdiRuntimeNote(const FNdiRuntimeChoice& Choice)
	{
		// Precedence is the fallback first, then a crediting variable, then variables that point
		// at no runtime. An installed library found without any variable gives an empty note.
		if (Choice.bFellBackToStandIn)
		{
			return "No NDI runtime installed: using the stand-in runtime beside orvix-link (" + Choice.Path + ")";
		}
		const std::string Library = Choice.Path.empty()
			? std::string("no NDI runtime")
			: Choice.Path + (Choice.bStandIn ? " (the stand-in runtime beside orvix-link)" : "");
		if (!Choice.ChosenBy.empty())
		{
			return Choice.ChosenBy + " chose " + Library;
		}
		if (!Choice.VariablesWithoutRuntime.empty())
		{
			return Choice.VariablesWithoutRuntime + " set, but no runtime there: using " + Library;
		}
		return std::string();
	}
}
