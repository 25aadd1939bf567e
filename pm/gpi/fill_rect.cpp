// WinFillRect: a rectangle in one colour of the default table.
#include "gpi/ps_state.h"
#include "pm/pmwin.h"
#include "pm/pmx.h"

BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    std::uint32_t rgb = 0;
    if (!ps || !prcl || !pmx::colorRgb(lColor, &rgb)) return FALSE;
    const RECTL r = *prcl;
    // An empty or inverted rectangle fills nothing and is not an error.
    if (r.xLeft >= r.xRight || r.yBottom >= r.yTop) return TRUE;
    ps->surface->fillRect(r, lColor, rgb);
    pm::addDirty(*ps, r.xLeft, r.yBottom, r.xRight, r.yTop);
    return TRUE;
}
