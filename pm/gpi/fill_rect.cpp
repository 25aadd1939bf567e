// WinFillRect: a rectangle in one colour of the default table.
#include "gpi/ps_state.h"
#include "pm/pmwin.h"
#include "pm/pmx_colors.h"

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
