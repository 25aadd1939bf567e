/*
 * Completes a block when its window is created, so that painting starts with a display type and a
 * scale that are not 0.
 */
#include "prepare_clock_data.h"

#include <cstring>

namespace {
constexpr ClockSettings kDefaultSettings = {CLOCKTYPE_CLOCK,
                                            15 /* CLR_PALEGRAY */,
                                            -1 /* CLR_BLACK */,
                                            100,
                                            HALIGN_LEFT,
                                            VALIGN_BOTTOM,
                                            SHOW_DAY | SHOW_MONTH | SHOW_YEAR | SHOW_HOUR |
                                                SHOW_MINUTE | SHOW_SECOND};
}

void PrepareClockData(ClockData* data) {
    if (data == nullptr) return;
    // Type 0 means the block carries no settings: all seven fields are replaced, even a scale of
    // 50 already there. Any other type keeps its own.
    if (data->settings.displayType == 0) data->settings = kDefaultSettings;
    // The scale divides at every paint, so a block must never keep 0.
    if (data->settings.scalePercent == 0) data->settings.scalePercent = 100;
    const ULONG one = 1;
    // Copied as bytes because offset 410 is not a multiple of 4, so a ULONG there may be
    // misaligned.
    std::memcpy(data->hostArea + HOST_WORD_OFFSET, &one, sizeof one);
}
