// Graphics programming interface (PMGPI): colours, current position, paths.
#pragma once

#include "os2def.h"

// Negative values name special colours and 0 to 15 are indexes, so a colour must stay a signed
// LONG on its way through the API.
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;
// Lies outside -3 to 15, so it cannot be mistaken for one of the colours above.
inline constexpr LONG CLR_ERROR = -255;

// GPI_ERROR is zero but GPI_ALTERROR is nonzero, so a plain truth test takes the latter for
// success; compare with GPI_OK.
inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;
inline constexpr LONG GPI_ALTERROR = -1;

inline constexpr ULONG LCOLOPT_REALIZED = 0x0001;

// FPATH_ALTERNATE and FPATH_INCL are zero and cannot be found with &; they hold when FPATH_WINDING
// or FPATH_EXCL is absent.
inline constexpr LONG FPATH_ALTERNATE = 0;
inline constexpr LONG FPATH_WINDING = 2;
inline constexpr LONG FPATH_INCL = 0;
inline constexpr LONG FPATH_EXCL = 8;

extern "C++" {
BOOL GpiSetColor(HPS hps, LONG lColor);
LONG GpiQueryColor(HPS hps);
BOOL GpiMove(HPS hps, PPOINTL pptlPoint);
LONG GpiLine(HPS hps, PPOINTL pptlEndPoint);
BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL pptlPoint);
// The order is GpiBeginPath, then GpiMove and GpiLine for the outline, then GpiEndPath, and
// GpiFillPath last.
BOOL GpiBeginPath(HPS hps, LONG lPath);
BOOL GpiEndPath(HPS hps);
LONG GpiFillPath(HPS hps, LONG lPath, LONG lOptions);
LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColor);
}
