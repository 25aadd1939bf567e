// Dialog units: a quarter of the system font's average character width
// horizontally, an eighth of its character height vertically. The average
// width is the mean advance of the 52 Latin letters, rounded to a pixel. A position or
// size in dialog units becomes device pixels as
//     x_px = x * avgCharWidth / 4,   y_px = y * charHeight / 8
// with the division truncating toward zero (so 160 units at an average width
// of 7 pixels make 280 pixels, and 10 units at 7 make 17).
#pragma once

#include "pm/os2def.h"

namespace pm {

struct DialogUnits {
    LONG avgCharWidth;
    LONG charHeight;
};

// From the driver: the application font under the Qt driver (DejaVu Sans
// 9 pt), a fixed 7 x 14 pixels under the null driver.
DialogUnits systemDialogUnits();
inline LONG dialogUnitsToPixelsX(LONG du, const DialogUnits& u) {
    return du * u.avgCharWidth / 4;
}
inline LONG dialogUnitsToPixelsY(LONG du, const DialogUnits& u) {
    return du * u.charHeight / 8;
}

} // namespace pm
