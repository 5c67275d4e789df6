#pragma once

// Marks the core classes another Unreal module may use. Unreal's build defines ORVIXLINK_API
// (export in this module, import in the modules that depend on it); CMake leaves it empty.
#ifndef ORVIXLINK_API
#define ORVIXLINK_API
#endif
