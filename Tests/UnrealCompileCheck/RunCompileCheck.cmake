# Parses each glue source for one engine branch; fails listing every diagnostic.
# Inputs: Compiler, MinorVersion, WithEditor, ModuleDir, StandInDir, GeneratedDir, Sources (list).

# -Wshadow: the engine's build refuses a name that hides a member or an outer one.
set(Failures "")
set(Count 0)
foreach(Source IN LISTS Sources)
  execute_process(
    COMMAND ${Compiler} -std=c++20 -fsyntax-only -Wall -Wextra -Wshadow -Werror -Wno-unused-parameter
      -DENGINE_MAJOR_VERSION=5 -DENGINE_MINOR_VERSION=${MinorVersion} -DWITH_EDITOR=${WithEditor}
      -DPLATFORM_WINDOWS=0 -DORVIX_WINDOWS_SOURCES=0 -DORVIXLINK_API=
      -I${StandInDir} -I${GeneratedDir} -I${ModuleDir} -I${ModuleDir}/Public -I${ModuleDir}/Private
      ${Source}
    RESULT_VARIABLE Result
    OUTPUT_VARIABLE Output
    ERROR_VARIABLE Output)
  math(EXPR Count "${Count} + 1")
  if(NOT Result EQUAL 0)
    string(APPEND Failures "\n--- ${Source}\n${Output}")
  endif()
endforeach()

if(Failures)
  message(FATAL_ERROR "Glue sources that do not parse against the engine stand-ins (5.${MinorVersion}, WITH_EDITOR=${WithEditor}):${Failures}")
endif()
message(STATUS "${Count} glue sources parse clean (5.${MinorVersion}, WITH_EDITOR=${WithEditor})")
