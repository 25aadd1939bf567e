// How a failure shows the PM layer's values: rectangles, points, sizes,
// window places, readings and recorded fills as their numbers, not their bytes.
// gtest finds a PrintTo in the namespace of the type it prints: the PM
// structures are in the global namespace, the recording in pmx.
#pragma once

#include "pm/os2def.h"
#include "pm/pmwin.h"
#include "pm/pmx_instant.h"
#include "pm/pmx_surface.h"

#include <ostream>

inline void PrintTo(const POINTL& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const SIZEL& s, std::ostream* os) {
    *os << s.cx << "x" << s.cy;
}

inline void PrintTo(const RECTL& r, std::ostream* os) {
    *os << "{left " << r.xLeft << ", bottom " << r.yBottom << ", right " << r.xRight << ", top "
        << r.yTop << "}";
}

inline void PrintTo(const SWP& s, std::ostream* os) {
    *os << "{x " << s.x << ", y " << s.y << ", cx " << s.cx << ", cy " << s.cy << ", fl 0x"
        << std::hex << s.fl << std::dec << ", hwnd 0x" << std::hex << s.hwnd << std::dec << "}";
}

inline void PrintTo(const DATETIME& d, std::ostream* os) {
    *os << d.year << "-" << int(d.month) << "-" << int(d.day) << " " << int(d.hours) << ":"
        << int(d.minutes) << ":" << int(d.seconds) << "." << int(d.hundredths) << " tz "
        << d.timezone << " wd " << int(d.weekday);
}

namespace pmx {

inline void PrintTo(const Instant& i, std::ostream* os) {
    *os << i.seconds << " s " << i.nanoseconds << " ns";
}

inline void PrintTo(RecordedFill::Kind k, std::ostream* os) {
    *os << (k == RecordedFill::Kind::Rect ? "Rect" : "Path");
}

inline void PrintTo(const RecordedFill& f, std::ostream* os) {
    *os << "{colour " << f.colorIndex << " (0x" << std::hex << f.rgb << std::dec << "), ";
    if (f.kind == RecordedFill::Kind::Rect) {
        ::PrintTo(f.rect, os);
    } else {
        *os << "path of " << f.points.size() << " points:";
        for (const POINTL& p : f.points) {
            *os << " ";
            ::PrintTo(p, os);
        }
        if (f.winding) *os << " winding";
    }
    *os << "}";
}

} // namespace pmx
