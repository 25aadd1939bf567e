// The built-in window classes (WC_FRAME, WC_MENU, and the controls a driver
// brings): one table of rows, registered by one call at WinInitialize.
#pragma once

#include "pm/os2def.h"

#include <vector>

namespace pm {

struct BuiltinClass {
    ULONG wcId; // WC_*_ID
    PFNWP proc;
    ULONG style;
    ULONG cbWindowData;
};

// Every built-in class of this session: the core's rows (frame, menu) and then
// the rows of the driver in use (the Qt driver's title bar and standard
// controls; the null driver has none).
std::vector<BuiltinClass> builtinClassTable();
// Registers every row of the table as a predefined class; WinInitialize calls it.
void registerBuiltinClasses();

} // namespace pm
