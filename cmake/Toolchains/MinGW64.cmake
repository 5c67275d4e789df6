# Windows x64 from Linux with Debian's mingw-w64 cross compilers; tests run under Wine.
# The posix-threading compilers are required: the win32-threading GCC has no std::thread or
# std::mutex. Everything links statically, or programs need libwinpthread-1.dll and libstdc++
# beside them and exit silently under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OrvixMinGWTriple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OrvixMinGWTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OrvixMinGWTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${OrvixMinGWTriple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OrvixMinGWTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A DLL carries its own C++ runtime too, so the stand-in NDI runtime loads into any process.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Loaded after CMake's own platform rules, which would name every DLL lib<name>.dll.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/MinGW64Rules.cmake)

find_program(OrvixWine NAMES wine64 wine REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${OrvixWine})
