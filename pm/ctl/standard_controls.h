// The classes whose windows hold Qt widgets: the title bar and the standard
// controls (WC_TITLEBAR, WC_BUTTON, WC_STATIC, WC_ENTRYFIELD, WC_COMBOBOX,
// WC_SLIDER) and this layer's WC_CALENDAR. They need the Qt driver and its
// QApplication, which brings their rows to the table of built-in classes
// (win/builtin_classes.h).
#pragma once

#include "win/builtin_classes.h"

namespace pm {

MRESULT EXPENTRY TitleBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY ButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY StaticWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY EntryFieldWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY ComboBoxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY SliderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY CalendarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Their rows of the built-in class table.
std::vector<BuiltinClass> standardControlClasses();

} // namespace pm
