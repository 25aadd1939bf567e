// The message trace: with PM_TRACE_MESSAGES set (to anything but "" or "0")
// when WinInitialize runs, every message sent, posted or dispatched is
// printed on stderr by name, with its window and parameters, indented by
// how deep in window procedures it happens. Off, it costs one test of a flag.
#pragma once

#include "pm/os2def.h"

#include <cstddef>

namespace pm {

// Callers test it first, so that nothing is computed for a trace that is off:
//     if (messageTraceOn) writeMessageTrace(...);
extern bool messageTraceOn;

// Reads PM_TRACE_MESSAGES; WinInitialize calls it.
void readMessageTraceSwitch();
void writeMessageTrace(const char* how, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2,
                       std::size_t depth);

} // namespace pm
