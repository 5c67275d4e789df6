# Compiles the Unreal module for one engine version line as the engine's build tool would:
# every source of the module with the include paths, dependencies, language standard and
# definitions that OrvixLink.Build.cs gives, each source alone (unity off, as the module asks),
# the glue also in one unity file; then a dependent module's source that sees only what the
# module makes public. Fails listing every diagnostic.
# Inputs: Compiler, MinorVersion, WithEditor, WithCore, ModuleDir, StandInDir, GeneratedDir,
# DependentSource.

cmake_policy(VERSION 3.25)

# The engine's module graph, as far as the stand-ins go: each module's public dependencies.
set(Deps_Core "")
set(Deps_CoreUObject Core)
set(Deps_RHI Core)
set(Deps_RenderCore Core RHI)
set(Deps_SlateCore Core)
set(Deps_Slate Core SlateCore)
set(Deps_Engine Core CoreUObject SlateCore Slate RHI RenderCore DeveloperSettings)
set(Deps_DeveloperSettings Core CoreUObject)
set(Deps_CinematicCamera Core CoreUObject Engine)
set(Deps_LiveLinkInterface Core CoreUObject)
set(Deps_DisplayCluster Core CoreUObject Engine CinematicCamera)
set(KnownModules Core CoreUObject RHI RenderCore SlateCore Slate Engine DeveloperSettings CinematicCamera LiveLinkInterface
  DisplayCluster)

# The include folders a module's dependents see: its own public folders, then those of its
# public dependencies, transitively.
function(orvix_public_closure OutVar)
  set(Pending ${ARGN})
  set(Done "")
  while(Pending)
    list(POP_FRONT Pending Module)
    if(Module IN_LIST Done)
      continue()
    endif()
    if(NOT Module IN_LIST KnownModules)
      message(FATAL_ERROR "OrvixLink.Build.cs depends on ${Module}, which the compile check does not model")
    endif()
    list(APPEND Done ${Module})
    list(APPEND Pending ${Deps_${Module}})
  endwhile()
  set(Folders "")
  foreach(Module IN LISTS Done)
    foreach(Sub IN ITEMS Public Classes)
      if(IS_DIRECTORY ${StandInDir}/${Module}/${Sub})
        list(APPEND Folders -I${StandInDir}/${Module}/${Sub})
      endif()
    endforeach()
  endforeach()
  set(${OutVar} ${Folders} PARENT_SCOPE)
endfunction()

# What OrvixLink.Build.cs says.
file(READ ${ModuleDir}/OrvixLink.Build.cs Rules)
foreach(Kind IN ITEMS Public Private)
  string(REGEX MATCH "${Kind}DependencyModuleNames\\.AddRange\\([^;]*\\)" Block "${Rules}")
  string(REGEX MATCHALL "\"[A-Za-z]+\"" Names "${Block}")
  string(REPLACE "\"" "" Names "${Names}")
  set(${Kind}Modules ${Names})
  set(${Kind}Paths "")
  string(REGEX MATCHALL "${Kind}IncludePaths\\.Add\\([^;]*\\)" Adds "${Rules}")
  foreach(Add IN LISTS Adds)
    if(Add MATCHES "Path\\.Combine\\(ModuleDirectory, \"([A-Za-z/]+)\"\\)")
      list(APPEND ${Kind}Paths -I${ModuleDir}/${CMAKE_MATCH_1})
    elseif(Add MATCHES "\\(ModuleDirectory\\)")
      list(APPEND ${Kind}Paths -I${ModuleDir})
    else()
      message(FATAL_ERROR "The compile check cannot read this include path of OrvixLink.Build.cs: ${Add}")
    endif()
  endforeach()
endforeach()
# nDisplay is an optional dependency, taken where the engine has the plugin: the editor builds
# check the glue with it, the game builds without it, so both forms compile.
if(NOT Rules MATCHES "PrivateDependencyModuleNames\\.Add\\(\"DisplayCluster\"\\);" OR NOT Rules MATCHES "WITH_ORVIX_NDISPLAY=")
  message(FATAL_ERROR "OrvixLink.Build.cs no longer says how it takes nDisplay")
endif()
if(WithEditor)
  list(APPEND PrivateModules DisplayCluster)
  set(DisplayClusterFlag -DWITH_ORVIX_NDISPLAY=1)
else()
  set(DisplayClusterFlag -DWITH_ORVIX_NDISPLAY=0)
endif()
# The build tool's default is C++17 for 5.1-5.2 and older build settings.
if(Rules MATCHES "CppStandard = CppStandardVersion\\.Cpp20;")
  set(Standard -std=c++20)
else()
  set(Standard -std=c++17)
endif()
string(REGEX MATCH "bool bWindows = [^;]*;" WindowsRule "${Rules}")
if(NOT WindowsRule)
  message(FATAL_ERROR "OrvixLink.Build.cs no longer says which platform sources belong to the target")
endif()

orvix_public_closure(PublicEngineFolders ${PublicModules})
orvix_public_closure(AllEngineFolders ${PublicModules} ${PrivateModules})

# The engine's own warnings as errors: a hidden name (C4456-C4459) and an undefined macro in #if
# (C4668); plus what a careful compiler says anyway.
set(Flags ${Standard} -fsyntax-only -Wall -Wextra -Wshadow -Wundef -Werror -Wno-unused-parameter
  -DORVIX_STANDIN_ENGINE_MINOR=${MinorVersion} -DWITH_EDITOR=${WithEditor} -DWITH_EDITORONLY_DATA=${WithEditor}
  -DPLATFORM_WINDOWS=0 -DPLATFORM_LINUX=1 -DORVIXLINK_API=)
set(ModuleFlags ${Flags} ${DisplayClusterFlag} -DORVIX_WINDOWS_SOURCES=0 -I${ModuleDir}/Public -I${GeneratedDir} ${PublicPaths} ${PrivatePaths}
  ${AllEngineFolders} -I${StandInDir}/EngineSourceRoot)
set(DependentFlags ${Flags} -I${ModuleDir}/Public -I${GeneratedDir} ${PublicPaths} ${PublicEngineFolders}
  -I${StandInDir}/EngineSourceRoot)

set(Failures "")
function(orvix_compile Label Source)
  execute_process(COMMAND ${Compiler} ${ARGN} ${Source} RESULT_VARIABLE Result OUTPUT_VARIABLE Output ERROR_VARIABLE Output)
  if(NOT Result EQUAL 0)
    set(Failures "${Failures}\n--- ${Label}\n${Output}" PARENT_SCOPE)
  endif()
endfunction()

# Unity builds are off for this module, so the engine compiles each source alone. The core's
# sources do not depend on the engine version: a build of their own (WithCore) compiles them.
if(WithCore)
  file(GLOB_RECURSE Sources ${ModuleDir}/Core/*.cpp)
  list(SORT Sources)
  foreach(Source IN LISTS Sources)
    orvix_compile(${Source} ${Source} ${ModuleFlags})
  endforeach()
  set(Built "core sources")
else()
  file(GLOB_RECURSE Sources ${ModuleDir}/Private/*.cpp)
  list(SORT Sources)
  foreach(Source IN LISTS Sources)
    orvix_compile(${Source} ${Source} ${ModuleFlags})
  endforeach()

  # Should the module ever be built as one unity file, the glue must hold together in it (the
  # core keeps file-local helpers that would collide, which is why unity is off).
  if(NOT Rules MATCHES "bUseUnity = false;")
    message(FATAL_ERROR "OrvixLink.Build.cs builds the module as unity files, which the core's sources do not allow")
  endif()
  set(UnityText "")
  foreach(Source IN LISTS Sources)
    string(APPEND UnityText "#include \"${Source}\"\n")
  endforeach()
  set(UnityFile ${GeneratedDir}/../Glue.unity.cpp)
  file(WRITE ${UnityFile} "${UnityText}")
  orvix_compile("unity file of the glue" ${UnityFile} ${ModuleFlags})

  orvix_compile("dependent module" ${DependentSource} ${DependentFlags})
  set(Built "glue sources, their unity file and a dependent module")
endif()

list(LENGTH Sources Count)
if(Failures)
  message(FATAL_ERROR "The module does not compile against the engine stand-ins (5.${MinorVersion}, WITH_EDITOR=${WithEditor}):${Failures}")
endif()
message(STATUS "${Count} ${Built} compile clean (5.${MinorVersion}, WITH_EDITOR=${WithEditor})")
