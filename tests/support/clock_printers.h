// How a failure shows the clock contract's blocks: the settings word by word,
// and of a whole block only its settings and windows, not its 478 bytes.
#pragma once

#include "clock_contract/clock_block.h"

#include <ostream>

inline void PrintTo(const ClockSettings& s, std::ostream* os) {
    *os << "{type " << s.displayType << ", back " << s.backColor << ", fore " << s.foreColor
        << ", scale " << s.scalePercent << ", halign " << s.hAlign << ", valign " << s.vAlign
        << ", appearance 0x" << std::hex << s.appearance << std::dec << "}";
}

inline void PrintTo(const ClockData& d, std::ostream* os) {
    *os << "{settings ";
    PrintTo(d.settings, os);
    *os << ", menu 0x" << std::hex << d.hwndMenu << ", clock 0x" << d.hwndClock << std::dec << "}";
}
