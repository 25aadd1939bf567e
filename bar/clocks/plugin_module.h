// Loading the clock plug-in and asking it for its window class.
#pragma once

#include "pm/os2def.h"

#include <QString>

#include <string>

namespace barhost {

struct PluginClass {
    HMODULE hmod = NULLHANDLE;
    std::string className;
    ULONG blockSize = 0;
};

// <program dir>/../lib/<triplet>/barhost/libsegclock.so, where the package
// puts it; <program dir>/../lib/libsegclock.so when only that one exists (the
// build tree).
QString defaultPluginPath();

// DosLoadModule, DosQueryProcAddr("REGISTERPLUGINPROC") and one call of it.
// False with one line naming the path and the reason on failure; the module is
// released again then.
bool loadPlugin(const QString& path, HAB hab, PluginClass* out, QString* error);

} // namespace barhost
