// The real plug-in module, loaded the way a host loads it.
#pragma once

#include "clock_contract/class_record.h"
#include "clock_contract/clock_block.h"

#include <string>

namespace segtest {

// The path of libsegclock.so in this build.
std::string modulePath();
// The module, loaded with DosLoadModule at the first call (session first).
HMODULE clockModule();
// REGISTERPLUGINPROC of the loaded module.
PFNREGISTERPLUGIN registerEntry();
// Registers the clock class with the session's anchor block, as a host does.
void registerClockClass();

// A fresh block from DosAllocMem: host area patterned, settings zero
// (a new window's block).
ClockData* newBlock();

// A field of a packed record, by value: gtest's macros take their arguments
// by reference, and a reference must not bind to a misaligned field.
template <class T> T field(T value) {
    return value;
}

inline constexpr char kClockClass[] = "BarhostDigitalClockClass";

} // namespace segtest
