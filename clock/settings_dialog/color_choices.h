// The sixteen colours that the settings dialog offers, in the order of both lists.
#pragma once

#include "pm/os2def.h"

struct ColorTableRow {
    const char* name;
    LONG value; // a CLR_ index
};

inline constexpr int COLOR_TABLE_SIZE = 16;
extern const ColorTableRow ColorTable[COLOR_TABLE_SIZE];
