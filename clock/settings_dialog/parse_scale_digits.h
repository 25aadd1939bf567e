// Reading decimal text the way "%lu" reads it, for the scale entry field.
#pragma once

#include "pm/os2def.h"

#include <cstddef>

// At most `length` characters of `text` (stopping at a NUL): leading white
// space, one optional sign, then digits up to the first non-digit. A minus
// negates in 32-bit two's complement; no digit gives 0.
LONG ParseScaleDigits(const char* text, std::size_t length);
