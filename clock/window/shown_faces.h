// What each clock window of the module shows, kept from one paint to the
// next so that a tick repaints only the cells that changed.
#pragma once

#include "pm/os2def.h"
#include "shown_face.h"

// The window's record, made (not yet valid) at its first paint.
ShownFace& ShownFaceOf(HWND hwnd);
// At WM_DESTROY.
void ForgetShownFace(HWND hwnd);
