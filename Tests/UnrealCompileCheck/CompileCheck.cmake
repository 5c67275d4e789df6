# The Unreal module cannot be built here. This check parses every glue source of it with g++ and
# clang++ against declaration-only stand-ins of the engine calls it makes (EngineStandIns/, written
# from our notes on the engine's API), once per engine-version branch the glue takes, so typos,
# wrong names, wrong argument counts and missing includes show up in CI.
# Compiler runs only: registered outside the sanitizer builds, labelled "native-only" (not under
# Wine) and "unreal".

set(OrvixModuleDir ${PROJECT_SOURCE_DIR}/Source/OrvixLink)
set(OrvixGeneratedDir ${CMAKE_CURRENT_BINARY_DIR}/UnrealGenerated)

# The reflection code the engine's header tool would write: empty here, since the stand-ins'
# reflection macros expand to nothing.
file(GLOB_RECURSE OrvixReflectedHeaders CONFIGURE_DEPENDS ${OrvixModuleDir}/Public/*.h ${OrvixModuleDir}/Private/*.h)
foreach(Header IN LISTS OrvixReflectedHeaders)
  get_filename_component(HeaderName ${Header} NAME_WE)
  file(STRINGS ${Header} GeneratedInclude REGEX "#include \"${HeaderName}\\.generated\\.h\"")
  if(GeneratedInclude)
    file(WRITE ${OrvixGeneratedDir}/${HeaderName}.generated.h "")
  endif()
endforeach()

file(GLOB_RECURSE OrvixGlueSources CONFIGURE_DEPENDS ${OrvixModuleDir}/Private/*.cpp)

# The branches the glue takes: 5.3 (the first delegate form, the rectangle copy, the older
# pixel-format header), 5.5 (the thread-safe delegate, the positioned copy), 5.8 (the viewport
# provider), and a packaged game without editor data.
set(OrvixEngineBranches "5.3-Editor" "5.5-Editor" "5.8-Editor" "5.8-Game")

if(NOT ORVIX_SANITIZE)
  foreach(Compiler IN ITEMS g++ clang++)
    find_program(OrvixCheck_${Compiler} NAMES ${Compiler})
    if(NOT OrvixCheck_${Compiler})
      message(STATUS "Unreal compile check: ${Compiler} not found, skipped")
      continue()
    endif()
    foreach(Branch IN LISTS OrvixEngineBranches)
      string(REGEX MATCH "^5\\.([0-9]+)-(Editor|Game)$" Matched ${Branch})
      set(MinorVersion ${CMAKE_MATCH_1})
      if(CMAKE_MATCH_2 STREQUAL "Editor")
        set(WithEditor 1)
      else()
        set(WithEditor 0)
      endif()
      set(TestName UnrealGlueCompileCheck.${Compiler}.${Branch})
      add_test(NAME ${TestName}
        COMMAND ${CMAKE_COMMAND}
          -DCompiler=${OrvixCheck_${Compiler}}
          -DMinorVersion=${MinorVersion}
          -DWithEditor=${WithEditor}
          -DModuleDir=${OrvixModuleDir}
          -DStandInDir=${CMAKE_CURRENT_LIST_DIR}/EngineStandIns
          -DGeneratedDir=${OrvixGeneratedDir}
          "-DSources=${OrvixGlueSources}"
          -P ${CMAKE_CURRENT_LIST_DIR}/RunCompileCheck.cmake)
      set_tests_properties(${TestName} PROPERTIES LABELS "native-only;unreal" TIMEOUT 600)
    endforeach()
  endforeach()
endif()
