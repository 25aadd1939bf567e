// WinFillRect: a rectangle in one colour of the default table.
#include "gpi/ps_state.h"
#include "pm/pmwin.h"
#include "pm/pmx_colors.h"

#include <QString>

BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps) return FALSE;
    if (!prcl) return pm::gpiFails(PMERR_INVALID_PARAMETER);
    std::uint32_t rgb = 0;
    if (!pmx::colorRgb(lColor, &rgb)) return pm::gpiFails(PMERR_INVALID_COLOR_ATTR);
    const RECTL r = *prcl;
    // An empty or inverted rectangle fills nothing and is not an error.
    if (r.xLeft >= r.xRight || r.yBottom >= r.yTop) return TRUE;
    ps->surface->fillRect(r, lColor, rgb);
    pm::addDirty(*ps, r.xLeft, r.yBottom, r.xRight, r.yTop);
    return TRUE;
}

// WinDrawText: one line in the rectangle; the recording keeps only its erasing fill.
LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                 ULONG flCmd) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps) return 0;
    if (!prcl || !lpchText) {
        pm::gpiFails(PMERR_INVALID_PARAMETER);
        return 0;
    }
    std::uint32_t fore = 0;
    if (!pmx::colorRgb(clrFore, &fore)) {
        pm::gpiFails(PMERR_INVALID_COLOR_ATTR);
        return 0;
    }
    if ((flCmd & DT_ERASERECT) && !WinFillRect(hps, prcl, clrBack)) return 0;
    const RECTL r = *prcl;
    if (r.xLeft >= r.xRight || r.yBottom >= r.yTop) return 0;
    const QString text = cchText < 0 ? QString::fromUtf8(lpchText)
                                     : QString::fromUtf8(lpchText, static_cast<qsizetype>(cchText));
    const long drawn = ps->surface->drawText(r, text, flCmd, fore);
    pm::addDirty(*ps, r.xLeft, r.yBottom, r.xRight, r.yTop);
    return static_cast<LONG>(drawn);
}
