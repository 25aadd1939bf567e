// The defaults a clock window gives its block when it is created.
#pragma once

#include "clock_contract/clock_block.h"

// displayType 0 takes all seven settings words, scalePercent 0 becomes 100,
// the word at byte 410 becomes 1.
void PrepareClockData(ClockData* data);
