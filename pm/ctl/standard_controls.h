// The standard control classes (WC_BUTTON, WC_STATIC, WC_ENTRYFIELD, WC_COMBOBOX,
// WC_SLIDER). Each owns a Qt widget, so they need the Qt driver and a QApplication:
// under the null driver their WM_CREATE refuses the window.
#pragma once

namespace pm {

// Registers every standard control class as a predefined class. Called once by
// WinInitialize; calling it again re-registers the same procedures.
void registerStandardControls();

bool registerButtonClass();
bool registerStaticClass();
bool registerEntryFieldClass();
bool registerComboBoxClass();
bool registerSliderClass();

} // namespace pm
