// The names of the window messages, shared by the message trace and the
// tests' logs (pmx::messageName).
#pragma once

#include "pm/os2def.h"

namespace pm {
// "WM_CREATE" for a known message, nullptr otherwise.
const char* knownMessageName(ULONG msg);
} // namespace pm
