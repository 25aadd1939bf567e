/*
 * Reads and sets single controls of the settings dialog by messages to the child window with the
 * given id. The slider counts increments from 0, while the entry field takes the percentage
 * itself.
 */
#include "settings_controls.h"

#include "clock_ids.h"
#include "pm/pmwin.h"

namespace {
// Shared by the query and the set, so that both count in increments and not in pixels.
MPARAM armPositionInIncrements() {
    return MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE);
}
} // namespace

LONG QuerySliderArm(HWND hwndDlg) {
    const HWND slider = WinWindowFromID(hwndDlg, DID_SCALE_SLIDER);
    return static_cast<LONG>(
        LONGFROMMR(WinSendMsg(slider, SLM_QUERYSLIDERINFO, armPositionInIncrements(), MPVOID)));
}

void SetSliderArm(HWND hwndDlg, LONG increment) {
    const HWND slider = WinWindowFromID(hwndDlg, DID_SCALE_SLIDER);
    WinSendMsg(slider, SLM_SETSLIDERINFO, armPositionInIncrements(), MPFROMLONG(increment));
}

void SetScaleText(HWND hwndDlg, LONG scalePercent) {
    // Room for the longest result: -1 prints as 4294967295, ten digits and a NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%lu",
                  static_cast<unsigned long>(static_cast<ULONG>(scalePercent)));
    WinSetDlgItemText(hwndDlg, DID_SCALE_ENTRY, text);
}

LONG QueryListSelection(HWND hwndDlg, ULONG idList) {
    const HWND list = WinWindowFromID(hwndDlg, idList);
    const MRESULT r = WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(0), MPFROMLONG(1));
    // The index travels as a 16-bit item number; LIT_NONE comes back negative.
    return static_cast<SHORT>(SHORT1FROMMR(r));
}
