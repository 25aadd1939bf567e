// Names of the window messages, for readable traces.
#pragma once

#include "pm/os2def.h"

#include <string>

namespace pmtest {
// "WM_CREATE" for a known message, "0x1234" otherwise.
std::string messageName(ULONG msg);
} // namespace pmtest
