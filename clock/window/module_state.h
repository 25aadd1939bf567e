// What the module keeps between the host's registration call and its windows
// (set by REGISTERPLUGINPROC, register_plugin.cpp).
#pragma once

#include "pm/os2def.h"

// The module's own handle, for loading its menu and dialog.
extern HMODULE hmodPlugin;
// The anchor block of the thread that registered the class.
extern HAB habHost;
