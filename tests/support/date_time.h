// A DATETIME as the clock source hands it out, from its calendar fields.
#pragma once

#include "pm/bsedos.h"

namespace pmtest {

inline DATETIME dateTime(int y, int mo, int d, int h, int mi, int s, int hundredths = 0) {
    DATETIME dt{};
    dt.year = static_cast<USHORT>(y);
    dt.month = static_cast<UCHAR>(mo);
    dt.day = static_cast<UCHAR>(d);
    dt.hours = static_cast<UCHAR>(h);
    dt.minutes = static_cast<UCHAR>(mi);
    dt.seconds = static_cast<UCHAR>(s);
    dt.hundredths = static_cast<UCHAR>(hundredths);
    return dt;
}

} // namespace pmtest
