// GpiSetColor, GpiQueryColor, GpiQueryRGBColor.
#include "gpi/color_resolve.h"
#include "gpi/ps_state.h"
#include "pm/pmgpi.h"
#include "pm/pmwin.h"
#include "pm/pmx_colors.h"

namespace pm {

bool foregroundRgb(LONG colorIndex, std::uint32_t* rgb) {
    if (colorIndex == CLR_DEFAULT) {
        *rgb = 0x000000;
        return true;
    }
    return pmx::colorRgb(colorIndex, rgb);
}

} // namespace pm

BOOL GpiSetColor(HPS hps, LONG lColor) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    if (!ps) return FALSE;
    std::uint32_t rgb = 0;
    // The looked-up RGB is dropped, as the call only tests the index. The index itself is stored,
    // so GpiQueryColor gives back CLR_DEFAULT rather than black, and a refused index leaves the
    // old colour in place.
    if (!pm::foregroundRgb(lColor, &rgb)) return pm::gpiFails(PMERR_INVALID_COLOR_ATTR);
    ps->color = lColor;
    return TRUE;
}

LONG GpiQueryColor(HPS hps) {
    pm::PresentationSpace* ps = pm::drawablePS(hps);
    return ps ? ps->color : CLR_ERROR;
}

LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColor) {
    if (!pm::drawablePS(hps)) return GPI_ALTERROR;
    // LCOLOPT_REALIZED is accepted but makes no difference to the answer; a flag word with other
    // bits set is refused.
    if ((flOptions & ~LCOLOPT_REALIZED) != 0) {
        pm::gpiFails(PMERR_INVALID_FLAG);
        return GPI_ALTERROR;
    }
    std::uint32_t rgb = 0;
    if (!pm::foregroundRgb(lColor, &rgb)) {
        pm::gpiFails(PMERR_INVALID_COLOR_ATTR);
        return GPI_ALTERROR;
    }
    return static_cast<LONG>(rgb);
}
