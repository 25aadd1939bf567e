/*
 * Lays out the settings dialog as constant data and turns it into a resource. A table of rows
 * gives each control's id, class, text, style and rectangle; hostDialogSpec puts those rows inside
 * a frame window, and hostResources builds the binary template from it and pairs it with the
 * dialog's id. Rectangles count upwards from the lower left corner, so a larger y is a higher row.
 */
#include "host_dialog_template.h"

#include "dialog_rows.h"
#include "host_ids.h"
#include "pm/pmwin.h"

namespace barhost {

namespace {

// DT_MNEMONIC: a label shows its letter underlined, not the tilde.
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC;
// Without DT_MNEMONIC a tilde in the text is drawn as it stands.
constexpr ULONG kNote = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER;
constexpr ULONG kGroupBox = WS_VISIBLE | WS_GROUP | SS_GROUPBOX;
// WS_GROUP is left out because the table adds it to the Floating button alone: the five position
// buttons then form one group, in which choosing one clears the others. Their rows must stay
// together; the check box after them ends the group with its own WS_GROUP.
constexpr ULONG kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// The rectangle's top meets its label's top: the count list starts at 134 and is 80 high, its
// label starts at 204 and is 10 high, and both end at 214.
constexpr ULONG kCombo = WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST;
// ES_MARGIN draws its border outside the given rectangle, so the rows make an entry field smaller
// than its label: 8 high from 173 beside 10 high from 172.
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_RIGHT | ES_MARGIN;
constexpr ULONG kZoneEntry = WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_MARGIN;
constexpr ULONG kCheck = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX;
// DT_WORDBREAK needs DT_TOP: the text starts at the top and runs down over several lines.
constexpr ULONG kWrappedNote = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK;

// Template order sets tabbing; a drop-down list's rectangle reaches down to
// where its list ends, its field sits at the top. Every item has its own
// mnemonic letter (Alt+letter).
const pmres::DialogRow kControls[] = {
    {DID_HOST_CLOCKS_GROUP, WC_STATIC_ID, "Clocks", kGroupBox, 5, 86, 160, 140},
    {DID_HOST_COUNT_LABEL, WC_STATIC_ID, "~Number of clocks", kLabel, 10, 204, 75, 10},
    {DID_HOST_COUNT, WC_COMBOBOX_ID, "", kCombo, 90, 134, 50, 80},
    {DID_HOST_WHICH_LABEL, WC_STATIC_ID, "Clock to ~set up", kLabel, 10, 188, 75, 10},
    {DID_HOST_WHICH, WC_COMBOBOX_ID, "", kCombo, 90, 118, 50, 80},
    {DID_HOST_WIDTH_LABEL, WC_STATIC_ID, "Its ~width in pixels", kLabel, 10, 172, 75, 10},
    {DID_HOST_WIDTH, WC_ENTRYFIELD_ID, "", kEntry, 92, 173, 36, 8},
    {DID_HOST_HEIGHT_LABEL, WC_STATIC_ID, "Its ~height in pixels", kLabel, 10, 156, 75, 10},
    {DID_HOST_HEIGHT, WC_ENTRYFIELD_ID, "", kEntry, 92, 157, 36, 8},
    {DID_HOST_FIELDS_SHOWN, WC_STATIC_ID, "", kNote, 10, 144, 150, 10},
    {DID_HOST_FIELDS_ALL, WC_STATIC_ID, "", kNote, 10, 134, 150, 10},
    {DID_HOST_LABEL_LABEL, WC_STATIC_ID, "Its na~me in the bar", kLabel, 10, 120, 75, 10},
    {DID_HOST_LABEL, WC_ENTRYFIELD_ID, "", kZoneEntry, 88, 121, 70, 8},
    {DID_HOST_ZONE_LABEL, WC_STATIC_ID, "Its time ~zone", kLabel, 10, 104, 50, 10},
    {DID_HOST_ZONE, WC_ENTRYFIELD_ID, "", kZoneEntry, 62, 105, 96, 8},
    {DID_HOST_ZONE_STATE, WC_STATIC_ID, "", kLabel, 10, 90, 150, 10},
    {DID_HOST_EDGE_GROUP, WC_STATIC_ID, "Place on the screen", kGroupBox, 5, 46, 160, 38},
    {DID_HOST_EDGE_FLOATING, WC_BUTTON_ID, "~Floating", kRadio | WS_GROUP, 10, 66, 50, 10},
    {DID_HOST_EDGE_TOP, WC_BUTTON_ID, "~Top", kRadio, 62, 66, 45, 10},
    {DID_HOST_EDGE_BOTTOM, WC_BUTTON_ID, "~Bottom", kRadio, 110, 66, 50, 10},
    {DID_HOST_EDGE_LEFT, WC_BUTTON_ID, "~Left", kRadio, 10, 52, 50, 10},
    {DID_HOST_EDGE_RIGHT, WC_BUTTON_ID, "~Right", kRadio, 62, 52, 45, 10},
    {DID_HOST_ON_TOP, WC_BUTTON_ID, "~Always above other windows", kCheck, 10, 32, 150, 10},
    {DID_HOST_SESSION, WC_BUTTON_ID, "Start at lo~gin", kCheck, 10, 20, 150, 10},
    {DID_HOST_MONITOR_GROUP, WC_STATIC_ID, "Monitor", kGroupBox, 170, 86, 160, 140},
    {DID_HOST_MONITOR_LABEL, WC_STATIC_ID, "M~onitor", kLabel, 175, 204, 40, 10},
    {DID_HOST_MONITOR, WC_COMBOBOX_ID, "", kCombo, 215, 134, 110, 80},
    {DID_HOST_ALIGN_LABEL, WC_STATIC_ID, "Al~ign on its edge", kLabel, 175, 188, 60, 10},
    {DID_HOST_ALIGN, WC_COMBOBOX_ID, "", kCombo, 237, 118, 88, 80},
    {DID_HOST_SPAN, WC_BUTTON_ID, "Fill the whole ~edge", kCheck, 175, 172, 150, 10},
    {DID_HOST_PLACE_NOTE, WC_STATIC_ID, "", kWrappedNote, 175, 90, 150, 78},
    {DID_HOST_CLOSE, WC_BUTTON_ID, "~Close",
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT, 147, 4, 40, 14},
};

} // namespace

pmres::DialogSpec hostDialogSpec() {
    pmres::DialogSpec spec;
    // The frame must enclose all rows: the right-hand group ends at 170 + 160 = 330 of 335 units.
    spec.frame = pmres::dialogFrame({ID_HOST_DIALOG, WC_FRAME_ID, "BarHost settings",
                                     WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER, 100,
                                     40, 335, 242},
                                    FCF_TITLEBAR | FCF_SYSMENU);
    spec.frame.children = pmres::dialogControls(kControls);
    return spec;
}

std::vector<pmres::Resource> hostResources() {
    return {
        pmres::Resource{RT_DIALOG, ID_HOST_DIALOG, pmres::buildDialogTemplate(hostDialogSpec())}};
}

} // namespace barhost
