# The Unreal module cannot be built here. This check compiles it against declaration-only
# stand-ins of the engine headers it includes (EngineStandIns/<Module>/, each naming the engine
# header and versions it mirrors) the way the engine's build tool would (RunCompileCheck.cmake):
# once per supported version line, editor and game, plus the core's sources once. Compiler runs
# only: registered outside the sanitizer builds, labelled "native-only" (not under Wine) and
# "unreal".

set(OrvixModuleDir ${PROJECT_SOURCE_DIR}/Source/OrvixLink)

# Every minor version: the stand-ins change at 5.2, 5.3, 5.4, 5.5, 5.6 and 5.8, and a stand-in-only
# check is all that 5.2, 5.7 and 5.8 get.
set(OrvixEngineMinors 8 7 6 5 4 3 2 1)

if(NOT ORVIX_SANITIZE)
  find_program(OrvixCheckCompiler NAMES g++)
  if(NOT OrvixCheckCompiler)
    message(STATUS "Unreal compile check: g++ not found, skipped")
    return()
  endif()
  # One build per version line and target, plus one of the core's sources (engine-independent),
  # so CTest runs them side by side.
  set(OrvixCheckBuilds "")
  foreach(Minor IN LISTS OrvixEngineMinors)
    list(APPEND OrvixCheckBuilds "${Minor}-Editor" "${Minor}-Game")
  endforeach()
  list(APPEND OrvixCheckBuilds "8-Core")
  foreach(Build IN LISTS OrvixCheckBuilds)
    string(REPLACE "-" ";" BuildParts ${Build})
    list(GET BuildParts 0 Minor)
    list(GET BuildParts 1 Target)
    set(WithEditor 1)
    set(WithCore 0)
    if(Target STREQUAL "Game")
      set(WithEditor 0)
    elseif(Target STREQUAL "Core")
      set(WithCore 1)
    endif()
    # The reflection code the engine's header tool would write: empty here, since the
    # stand-ins' reflection macros expand to nothing. One folder per build, so none shares it.
    set(GeneratedDir ${CMAKE_CURRENT_BINARY_DIR}/UnrealCheck/5.${Minor}-${Target}/Generated)
    file(GLOB_RECURSE ReflectedHeaders CONFIGURE_DEPENDS ${OrvixModuleDir}/Public/*.h ${OrvixModuleDir}/Private/*.h)
    foreach(Header IN LISTS ReflectedHeaders)
      get_filename_component(HeaderName ${Header} NAME_WE)
      file(STRINGS ${Header} GeneratedInclude REGEX "#include \"${HeaderName}\\.generated\\.h\"")
      if(GeneratedInclude)
        file(WRITE ${GeneratedDir}/${HeaderName}.generated.h "")
      endif()
    endforeach()
    set(TestName UnrealModuleCompileCheck.5.${Minor}-${Target})
    add_test(NAME ${TestName}
      COMMAND ${CMAKE_COMMAND}
        -DCompiler=${OrvixCheckCompiler}
        -DMinorVersion=${Minor}
        -DWithEditor=${WithEditor}
        -DWithCore=${WithCore}
        -DModuleDir=${OrvixModuleDir}
        -DStandInDir=${CMAKE_CURRENT_LIST_DIR}/EngineStandIns
        -DGeneratedDir=${GeneratedDir}
        -DDependentSource=${CMAKE_CURRENT_LIST_DIR}/DependentModule/UsesOrvixLink.cpp
        -P ${CMAKE_CURRENT_LIST_DIR}/RunCompileCheck.cmake)
    set_tests_properties(${TestName} PROPERTIES LABELS "native-only;unreal" TIMEOUT 900)
  endforeach()
endif()
