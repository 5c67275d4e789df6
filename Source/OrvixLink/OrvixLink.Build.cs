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

		// The core is C++20 (std::span, std::bit_cast, std::endian); the build tool's default is
		// C++17 in 5.1-5.2 and for targets on older build settings.
		CppStandard = CppStandardVersion.Cpp20;

		// The core includes itself as "Core/...", written from this folder (Unreal's own Core
		// module has headers such as "Math/Vector.h", hence the prefix). Public: the module's
		// public header holds the core's hub, so modules that use it must reach the core too.
		PublicIncludePaths.Add(ModuleDirectory);
		// The glue's own folders (Private/Ports, ...) include each other from Private.
		PrivateIncludePaths.Add(Path.Combine(ModuleDirectory, "Private"));

		// What the public headers include: the camera derives from a cine camera actor, the
		// settings from developer settings.
		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			"CinematicCamera",
			"DeveloperSettings",
		});

		// The core's own sockets stand in for Sockets and Networking. LiveLinkInterface is the
		// engine's own runtime module (the Live Link plugin only adds the client and its panel), so
		// a project without the plugin still loads: the "Orvix Link" source is simply never made.
		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"LiveLinkInterface",
			"Slate",
			"SlateCore",
			"RHI",
			"RenderCore",
		});

		// nDisplay is optional: its glue is compiled only where the engine has the plugin, and
		// calls the cluster through its interfaces alone, so nothing of it loads outside a cluster.
		bool bWithDisplayCluster = Directory.Exists(Path.Combine(EngineDirectory, "Plugins", "Runtime", "nDisplay"));
		if (bWithDisplayCluster)
		{
			PrivateDependencyModuleNames.Add("DisplayCluster");
		}
		PrivateDefinitions.Add("WITH_ORVIX_NDISPLAY=" + (bWithDisplayCluster ? "1" : "0"));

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
