/*
 * Pairs each Qt-backed window class with the procedure that serves its messages; every call builds
 * a new vector, which the caller then owns.
 */
#include "ctl/standard_controls.h"

#include "pm/pmwin.h"

namespace pm {

std::vector<BuiltinClass> standardControlClasses() {
    return {
        {WC_TITLEBAR_ID, TitleBarWndProc, 0, 0}, {WC_BUTTON_ID, ButtonWndProc, 0, 0},
        {WC_STATIC_ID, StaticWndProc, 0, 0},     {WC_ENTRYFIELD_ID, EntryFieldWndProc, 0, 0},
        {WC_COMBOBOX_ID, ComboBoxWndProc, 0, 0}, {WC_SLIDER_ID, SliderWndProc, 0, 0},
        {WC_CALENDAR_ID, CalendarWndProc, 0, 0},
    };
}

} // namespace pm
