/*
 * Holds the settings dialog as a table of rows and turns it into a DialogSpec. clockDialogSpec
 * fills in the frame, then passes each row through control() and appends the result as a child, so
 * the table's order becomes the order of the children. Positions and sizes are in dialog units
 * from the lower-left corner: the push buttons at y 4 form the bottom row, and the Color box, 31
 * tall at y 171, ends at 202 in a frame 210 high.
 */
#include "clock_ids.h"
#include "clock_resources.h"
#include "dialog_rows.h"
#include "pm/pmwin.h"

namespace pmres {
namespace {

constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP;
// WS_GROUP on the box ends the previous group and opens a new one, so the auto radio buttons
// listed after it switch off only one another. Without it, choosing a vertical alignment would
// clear the horizontal one.
constexpr ULONG kGroupBox = WS_VISIBLE | WS_GROUP | SS_GROUPBOX;
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP;
constexpr ULONG kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// An auto check box toggles itself when clicked, independently of its neighbours, so several parts
// of the display can be chosen together.
constexpr ULONG kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// The dialog's children in template order; the order sets groups and tabbing.
const DialogRow kControls[] = {
    {DID_RESTORE, WC_BUTTON_ID, "~Restore", kButton | BS_PUSHBUTTON, 10, 4, 40, 14},
    {DID_HELP, WC_BUTTON_ID, "~Help", kButton | WS_DISABLED | BS_PUSHBUTTON, 60, 4, 40, 14},
    {DID_CLOSE, WC_BUTTON_ID, "~Close", kButton | BS_PUSHBUTTON, 110, 4, 40, 14},
    {DID_COLOR_GROUP, WC_STATIC_ID, "Color", kGroupBox, 5, 171, 150, 31},
    {DID_BACKCOLOR_LABEL, WC_STATIC_ID, "Background", kLabel, 10, 185, 60, 8},
    {DID_FORECOLOR_LABEL, WC_STATIC_ID, "Foreground", kLabel, 10, 175, 60, 8},
    {DID_BACKCOLOR, WC_COMBOBOX_ID, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 80, 55, 70,
     140},
    {DID_FORECOLOR, WC_COMBOBOX_ID, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 80, 45, 70,
     140},
    {DID_SCALE_GROUP, WC_STATIC_ID, "Scale", kGroupBox, 5, 148, 150, 22},
    {DID_SCALE_SLIDER, WC_SLIDER_ID, "",
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | SLS_HORIZONTAL | SLS_CENTER | SLS_SNAPTOINCREMENT |
         SLS_BUTTONSLEFT | SLS_HOMELEFT | SLS_PRIMARYSCALE1,
     10, 152, 80, 10},
    {DID_SCALE_ENTRY, WC_ENTRYFIELD_ID, "", WS_VISIBLE | WS_GROUP | ES_RIGHT | ES_MARGIN, 102, 153,
     20, 8},
    {DID_PERCENT_LABEL, WC_STATIC_ID, "%",
     WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | DT_BOTTOM | DT_MNEMONIC, 126, 153, 7, 8},
    {DID_HALIGN_GROUP, WC_STATIC_ID, "Horizontal alignment", kGroupBox, 5, 124, 150, 22},
    {DID_HALIGN_LEFT, WC_BUTTON_ID, "Left", kRadio, 10, 128, 40, 10},
    {DID_HALIGN_CENTER, WC_BUTTON_ID, "Center", kRadio, 60, 128, 40, 10},
    {DID_HALIGN_RIGHT, WC_BUTTON_ID, "Right", kRadio, 110, 128, 40, 10},
    {DID_VALIGN_GROUP, WC_STATIC_ID, "Vertical alignment", kGroupBox, 5, 100, 150, 22},
    {DID_VALIGN_BOTTOM, WC_BUTTON_ID, "Bottom", kRadio, 10, 104, 40, 10},
    {DID_VALIGN_CENTER, WC_BUTTON_ID, "Center", kRadio, 60, 104, 40, 10},
    {DID_VALIGN_TOP, WC_BUTTON_ID, "Top", kRadio, 110, 104, 41, 10},
    {DID_TYPE_GROUP, WC_STATIC_ID, "Type", kGroupBox, 5, 76, 150, 22},
    {DID_TYPE_CLOCK, WC_BUTTON_ID, "Clock", kRadio, 10, 80, 40, 10},
    {DID_TYPE_UPTIME, WC_BUTTON_ID, "Uptime", kRadio, 60, 80, 40, 10},
    {DID_TYPE_TIMER, WC_BUTTON_ID, "Timer", kRadio | WS_DISABLED, 110, 80, 40, 10},
    {DID_APPEARANCE_GROUP, WC_STATIC_ID, "Appearance", kGroupBox, 5, 33, 150, 41},
    {DID_SHOW_DAY, WC_BUTTON_ID, "Day", kCheck, 10, 56, 40, 10},
    {DID_SHOW_MONTH, WC_BUTTON_ID, "Month", kCheck, 10, 46, 40, 10},
    {DID_SHOW_YEAR, WC_BUTTON_ID, "Year", kCheck, 10, 36, 50, 10},
    {DID_SHOW_HOUR, WC_BUTTON_ID, "Hour", kCheck, 80, 56, 40, 10},
    {DID_SHOW_MINUTE, WC_BUTTON_ID, "Minute", kCheck, 80, 46, 40, 10},
    {DID_SHOW_SECOND, WC_BUTTON_ID, "Second", kCheck, 80, 36, 40, 10},
};

// The slider is the one row that needs control data of its own, which the table has no column for.
// An arm increment is the percentage less one: 25 percent sits at increment 24.
DialogItemSpec control(const DialogRow& row) {
    DialogItemSpec item = dialogControl(row);
    // The slider's primary scale has 100 positions, 0..99 for 1..100 percent.
    if (row.id == DID_SCALE_SLIDER) item.ctlData = sliderCtlData(100, 1, 100, 1);
    return item;
}

} // namespace

// The height of a drop-down combo box includes its open list, so its y is the bottom of that list.
// The background box spans 55 to 195, which puts its closed field beside the label at 185.
DialogSpec clockDialogSpec() {
    DialogSpec spec;
    spec.codepage = 866;
    spec.status = 1;
    spec.focusItem = 0xFFFF;
    spec.frame =
        dialogFrame({ID_CLOCK_DIALOG, WC_FRAME_ID, "Barhost Clock",
                     WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_SYSMODAL, 123,
                     23, 160, 210},
                    FCF_TITLEBAR | FCF_SYSMENU);
    // Keep the rows in table order: a radio button moved ahead of its group box would join the
    // group before it.
    for (const DialogRow& row : kControls)
        spec.frame.children.push_back(control(row));
    return spec;
}

} // namespace pmres
