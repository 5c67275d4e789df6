#pragma once

// Stand-in: ENGINE_MAJOR_VERSION and ENGINE_MINOR_VERSION come from the check's command line,
// once per engine branch it parses.
#if !defined(ENGINE_MAJOR_VERSION) || !defined(ENGINE_MINOR_VERSION)
#error "the compile check sets the engine version"
#endif
