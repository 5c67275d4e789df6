// The Unreal module: the engine glue (Public/, Private/) around the engine-free core (Core/).
// What it may depend on mirrors the top CMakeLists: the core needs the standard library and the
// operating system only; the glue adds the engine modules below.

using System.IO;
using UnrealBuildTool;

public class OrvixLink : ModuleRules
{
	public OrvixLink(ReadOnlyTargetRules Target) : base(Target)
	{
		// The core's sources are built as their own translation units, exactly as CMake builds
		// them: no engine header forced in front (no shared PCH), no merging with glue sources
		// (their file-local helpers and raw system headers must not meet the engine's).
		PCHUsage = PCHUsageMode.NoPCHs;
		bUseUnity = false;

		// The core includes itself as "Core/...", written from this folder. Private on purpose:
		// Unreal's own Core module has headers such as "Math/Vector.h", which is why every core
		// include carries the "Core/" prefix.
		PrivateIncludePaths.Add(ModuleDirectory);
		// The glue's own folders (Private/Ports, ...) include each other from Private.
		PrivateIncludePaths.Add(Path.Combine(ModuleDirectory, "Private"));

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"CinematicCamera",
			"DeveloperSettings",
			"Sockets",
			"Networking",
			"Slate",
			"SlateCore",
			"RHI",
			"RenderCore",
		});

		// Unreal compiles every source under this folder, while CMake picks the core's Posix/ or
		// Windows/ platform sources per system. Each platform source keeps its body only when
		// this says it belongs to the target.
		bool bWindows = Target.Platform == UnrealTargetPlatform.Win64;
		PrivateDefinitions.Add("ORVIX_WINDOWS_SOURCES=" + (bWindows ? "1" : "0"));

		if (bWindows)
		{
			// The core's Windows/WindowsUdpSocket.cpp calls Winsock directly.
			PublicSystemLibraries.Add("ws2_32.lib");
		}
	}
}
