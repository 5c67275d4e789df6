#pragma once

// Mirrors Runtime/Launch/Resources/Version.h, 5.1-5.8: the engine's version numbers. The check
// names the minor version of the line it compiles; the other stand-ins read that name, so the
// glue sees ENGINE_MINOR_VERSION only where it includes this header, as in the engine.
#define ENGINE_MAJOR_VERSION 5
#define ENGINE_MINOR_VERSION ORVIX_STANDIN_ENGINE_MINOR
