// Choices offered under an entry field as its text is typed: this layer's own
// extension, for the host and the tests, never the plug-in.
#pragma once

#include "os2def.h"

#include <string>
#include <vector>

namespace pmx {

// The owner gives the choices for the text the field holds (it decides what
// matches); while the field has the focus they drop down under it, and one
// taken (Down to it, then Enter, or a click) becomes the field's text, with
// the EN_CHANGE of any new text. No choices: nothing drops down. FALSE for a
// window that is no entry field, or without the Qt driver.
BOOL setEntryChoices(HWND field, const std::vector<std::string>& choices);
// The choices given last, and whether they show now (for the tests).
std::vector<std::string> entryChoices(HWND field);
bool entryChoicesShown(HWND field);

} // namespace pmx
