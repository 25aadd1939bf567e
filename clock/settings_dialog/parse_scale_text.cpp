#include "parse_scale_text.h"

#include "parse_scale_digits.h"

#include "clock_ids.h"
#include "pm/pmwin.h"

namespace {
// Only the first eight characters of the field take part, whatever it holds.
constexpr LONG kFieldChars = 8;
} // namespace

LONG ParseScaleText(HWND hwnd) {
    char buffer[kFieldChars + 1] = {};
    WinQueryDlgItemText(hwnd, DID_SCALE_ENTRY, sizeof buffer, buffer);
    buffer[kFieldChars] = '\0';
    return ParseScaleDigits(buffer, kFieldChars);
}
