/*
 * Carries values between the dialog's controls and the clock's settings. HandleSettingsControl
 * chooses a handler by control id and notification code; the handler then asks the control for its
 * present state and leaves the block alone when the answer is out of range. Slider and entry field
 * show the same scale, so each updates the other, but only when the two differ, which keeps their
 * notifications from going round in circles. RestoreSettings works the other way, from the saved
 * copy to the controls.
 */
#include "settings_handlers.h"

#include "clock_contract/host_commands.h"
#include "clock_ids.h"
#include "color_choices.h"
#include "parse_scale_text.h"
#include "pm/pmwin.h"
#include "set_settings_controls.h"
#include "settings_controls.h"
#include "settings_dialog_state.h"

#include <initializer_list>

namespace {

void onColorList(HWND hwnd, ClockData* block, USHORT id) {
    const LONG k = QueryListSelection(hwnd, id);
    // Checked before it indexes ColorTable; with no valid row the colour stays as it was.
    if (k < 0 || k >= COLOR_TABLE_SIZE) return;
    // Fields of the packed block are assigned directly, never bound to references.
    if (id == DID_BACKCOLOR)
        block->settings.backColor = ColorTable[k].value;
    else
        block->settings.foreColor = ColorTable[k].value;
}

void onSlider(HWND hwnd, ClockData* block) {
    // Arm positions 0 to 99 stand for 1 to 100 percent, so position 49 gives 50. The sum is made
    // in long long so that adding 1 cannot overflow.
    const long long v = static_cast<long long>(QuerySliderArm(hwnd)) + 1;
    if (v < 1 || v > 100) return;
    block->settings.scalePercent = static_cast<LONG>(v);
    // A text that already reads as the number ('050', '50%') is left as typed.
    if (ParseScaleText(hwnd) != v) SetScaleText(hwnd, static_cast<LONG>(v));
}

void onScaleEntry(HWND hwnd, ClockData* block) {
    const LONG t = ParseScaleText(hwnd);
    // A half-typed or unusable text, such as 0 or 150, leaves both the block and the slider at the
    // last accepted scale.
    if (t < 1 || t > 100) return;
    block->settings.scalePercent = t;
    if (static_cast<long long>(QuerySliderArm(hwnd)) + 1 != t) SetSliderArm(hwnd, t - 1);
}

// The checked button's place in its group (1..3), or 0 when that is not one.
LONG radioValue(HWND hwnd, USHORT id) {
    const HWND button = WinWindowFromID(hwnd, id);
    const SHORT k =
        static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(button, BM_QUERYCHECKINDEX, MPVOID, MPVOID)));
    // Read as a SHORT, an answer of 0xFFFF is -1 and gives 0 here.
    return k >= 1 && k <= 3 ? k : 0;
}

void onCheckBox(HWND hwnd, ClockData* block, USHORT id) {
    // The check box ids must run in the order of the SHOW_ bits: DID_SHOW_DAY gives 0x01, and the
    // id two above it gives 0x04, SHOW_YEAR.
    const ULONG mask = 1u << (id - DID_SHOW_DAY);
    const HWND box = WinWindowFromID(hwnd, id);
    if (SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, MPVOID, MPVOID)) != 0)
        block->settings.appearance |= mask;
    else
        block->settings.appearance &= ~mask;
}

bool inRange(USHORT id, USHORT first, USHORT last) {
    return id >= first && id <= last;
}

void onButton(HWND hwnd, ClockData* block, USHORT id) {
    if (inRange(id, DID_SHOW_DAY, DID_SHOW_SECOND)) {
        onCheckBox(hwnd, block, id);
        return;
    }
    const bool h = inRange(id, DID_HALIGN_LEFT, DID_HALIGN_RIGHT);
    const bool v = inRange(id, DID_VALIGN_BOTTOM, DID_VALIGN_TOP);
    const bool type = inRange(id, DID_TYPE_CLOCK, DID_TYPE_TIMER);
    if (!h && !v && !type) return;
    const LONG k = radioValue(hwnd, id);
    // Storing 0 would do harm in displayType, where PrepareClockData takes it as a request for the
    // defaults.
    if (k == 0) return;
    if (h) block->settings.hAlign = k;
    if (v) block->settings.vAlign = k;
    if (type) block->settings.displayType = k;
}

} // namespace

void HandleSettingsControl(HWND hwnd, ClockData* block, USHORT id, USHORT code) {
    switch (id) {
    case DID_BACKCOLOR:
    case DID_FORECOLOR:
        if (code == CBN_EFCHANGE) onColorList(hwnd, block, id);
        break;
    case DID_SCALE_SLIDER:
        if (code == SLN_CHANGE || code == SLN_SLIDERTRACK) onSlider(hwnd, block);
        break;
    case DID_SCALE_ENTRY:
        if (code == EN_CHANGE) onScaleEntry(hwnd, block);
        break;
    default:
        if (code == BN_CLICKED) onButton(hwnd, block, id);
        break;
    }
}

void RestoreSettings(HWND hwnd, ClockData* block) {
    // The saved copy itself is not changed, so Restore can be used again while the dialog is open.
    block->settings = settingsDialogState.savedSettings;
    for (const ULONG id : {DID_BACKCOLOR, DID_FORECOLOR}) {
        const HWND list = WinWindowFromID(hwnd, id);
        // The old choice and its text are cleared before SetSettingsControls shows the restored
        // colours.
        WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(LIT_NONE), MPFROMLONG(TRUE));
        WinSendMsg(list, EM_CLEAR, MPVOID, MPVOID);
    }
    WinPostMsg(block->hwndClock, UM_REDRAW, MPVOID, MPVOID);
    SetSettingsControls(hwnd, block);
}
