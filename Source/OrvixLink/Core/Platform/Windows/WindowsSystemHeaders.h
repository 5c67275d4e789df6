#pragma once

// The Windows SDK headers, the one way the core includes them. Unreal's Win64 build makes an
// undefined macro in #if an error (C4668), and the SDK's own headers test such macros; only
// that build defines ORVIX_WINDOWS_SOURCES, so elsewhere this is a plain include.
#if defined(_MSC_VER) && defined(ORVIX_WINDOWS_SOURCES)
#pragma warning(push)
#pragma warning(disable : 4668)
#endif

// Winsock first: <windows.h> would otherwise bring the old winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#if defined(_MSC_VER) && defined(ORVIX_WINDOWS_SOURCES)
#pragma warning(pop)
#endif
