// A stand-in for the window, graphics and kernel calls the clock face makes:
// each call appends one line to a log, and the clock readings are scripted.
#pragma once

#include "pm/os2def.h"

#include <deque>
#include <string>
#include <vector>

namespace fake {

struct Platform {
    void* windowPtr = nullptr;
    RECTL windowRect{0, 0, 0, 0};
    std::deque<DATETIME> readings; // one per DosGetDateTime; the last repeats
    ULONG msCount = 0;
    std::vector<std::string> log;
};

Platform& platform();
void reset();
std::string trace(const std::vector<std::string>& log);

} // namespace fake
