#include "set_settings_controls.h"

#include "clock_ids.h"
#include "color_choices.h"
#include "pm/pmwin.h"
#include "settings_controls.h"

namespace {

void selectColors(HWND hwnd, const ClockData* d) {
    const HWND back = WinWindowFromID(hwnd, DID_BACKCOLOR);
    const HWND fore = WinWindowFromID(hwnd, DID_FORECOLOR);
    // The block is read afresh for every row: each selection notifies, and the
    // handler writes the colour back into it.
    for (int i = 0; i < COLOR_TABLE_SIZE; ++i) {
        if (ColorTable[i].value == d->settings.backColor)
            WinSendMsg(back, LM_SELECTITEM, MPFROMLONG(i), MPFROMLONG(TRUE));
        if (ColorTable[i].value == d->settings.foreColor)
            WinSendMsg(fore, LM_SELECTITEM, MPFROMLONG(i), MPFROMLONG(TRUE));
    }
}

void clickRadio(HWND hwnd, ULONG idGroup, LONG value) {
    if (value < 1 || value > 3) return;
    WinSendMsg(WinWindowFromID(hwnd, idGroup + ULONG(value)), BM_CLICK, MPFROMLONG(TRUE), MPVOID);
}

void checkAppearance(HWND hwnd, const ClockData* d) {
    for (ULONG n = 0; n < 6; ++n) {
        const bool shown = (d->settings.appearance & (1u << n)) != 0;
        WinSendMsg(WinWindowFromID(hwnd, DID_SHOW_DAY + n), BM_SETCHECK, MPFROMSHORT(shown ? 1 : 0),
                   MPVOID);
    }
}

} // namespace

void SetSettingsControls(HWND hwnd, ClockData* d) {
    selectColors(hwnd, d);
    clickRadio(hwnd, DID_HALIGN_GROUP, d->settings.hAlign);
    clickRadio(hwnd, DID_VALIGN_GROUP, d->settings.vAlign);
    clickRadio(hwnd, DID_TYPE_GROUP, d->settings.displayType);
    checkAppearance(hwnd, d);
    // Unchecked, as stored: wraps rather than overflows for the lowest value.
    SetSliderArm(hwnd, static_cast<LONG>(static_cast<ULONG>(d->settings.scalePercent) - 1u));
    SetScaleText(hwnd, d->settings.scalePercent);
}
