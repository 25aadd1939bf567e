// Reading the scale entry field the way "%lu" reads decimal text
// (parse_scale_digits.h).
#pragma once

#include "pm/os2def.h"

// The number in the first 8 characters of the dialog's DID_SCALE_ENTRY.
LONG ParseScaleText(HWND hwnd);
