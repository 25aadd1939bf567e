// The resources of loaded modules, and how many modules are loaded: this
// layer's own extension, for the host, the tests and the tools, never the plug-in.
#pragma once

#include "os2def.h"

#include <cstddef>

namespace pmx {

// A resource of a loaded module: true and its bytes when found.
// NULLHANDLE stands for the program's own executable. The bytes stay valid
// until the module is freed (for NULLHANDLE, for the life of the process).
bool findResource(HMODULE hmod, ULONG type, ULONG id, const BYTE** data, ULONG* size);
// Modules loaded and not yet freed.
std::size_t liveModuleCount();

} // namespace pmx
