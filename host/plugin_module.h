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

// <directory of the program>/../lib/libsegclock.so
QString defaultPluginPath();

// DosLoadModule, DosQueryProcAddr("REGISTERPLUGINPROC") and one call of it.
// False with one line naming the path and the reason on failure; the module is
// released again then.
bool loadPlugin(const QString& path, HAB hab, PluginClass* out, QString* error);

} // namespace barhost
