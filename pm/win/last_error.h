// The last error, which WinGetLastError reads and clears. Every call of the
// layer that fails sets it: the Win and Gpi calls to a PMERR_* code, the Dos
// calls to the APIRET they return (the two ranges do not meet). A call that
// succeeds leaves it alone.
#pragma once

#include "pm/os2def.h"

namespace pm {
void setError(ERRORID error);
// The last error, cleared.
ERRORID takeLastError();
} // namespace pm
