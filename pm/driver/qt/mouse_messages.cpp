/*
 * Translates Qt's mouse buttons and modifier bits into PM's terms: one function picks a button's
 * four messages, the other builds the KC_ state that mouse and key messages both carry.
 */
#include "driver/qt/mouse_messages.h"

#include "pm/pmwin.h"

namespace pm::qt {

bool buttonMessages(Qt::MouseButton button, ButtonMessages* out) {
    switch (button) {
    case Qt::LeftButton:
        *out = {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_BUTTON1DBLCLK};
        return true;
    case Qt::RightButton:
        *out = {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2CLICK, WM_BUTTON2DBLCLK};
        return true;
    case Qt::MiddleButton:
        *out = {WM_BUTTON3DOWN, WM_BUTTON3UP, WM_BUTTON3CLICK, WM_BUTTON3DBLCLK};
        return true;
    // Nothing is written to out here, so a caller must test the result first.
    default: return false;
    }
}

USHORT keyStateFlags(Qt::KeyboardModifiers modifiers) {
    USHORT flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= KC_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= KC_CTRL;
    if (modifiers & Qt::AltModifier) flags |= KC_ALT;
    return flags;
}

} // namespace pm::qt
