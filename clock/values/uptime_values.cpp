#include "shown_values.h"

namespace {
constexpr ULONG kDaysInJanuary = 31;
}

ShownValues ComputeUptimeValues(ULONG milliseconds) {
    // A 32-bit count never reaches the end of February 2000, so only January's
    // length decides between month 0 and month 1.
    const ULONG s = milliseconds / 1000;
    const ULONG days = s / 86400;
    ShownValues v{};
    v.year = 0;
    v.second = static_cast<UCHAR>(s % 60);
    v.minute = static_cast<UCHAR>((s / 60) % 60);
    v.hour = static_cast<UCHAR>((s / 3600) % 24);
    if (days < kDaysInJanuary) {
        v.month = 0;
        v.day = static_cast<signed char>(days);
    } else {
        v.month = 1;
        v.day = static_cast<signed char>(days - kDaysInJanuary);
    }
    return v;
}
