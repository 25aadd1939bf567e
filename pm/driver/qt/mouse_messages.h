// Which PM messages a Qt mouse button makes.
#pragma once

#include "pm/os2def.h"

#include <Qt>

namespace pm::qt {

struct ButtonMessages {
    ULONG down, up, click, dblclk;
};

// false for a button PM has no messages for.
bool buttonMessages(Qt::MouseButton button, ButtonMessages* out);
// KC_SHIFT, KC_CTRL and KC_ALT of the modifiers.
USHORT keyStateFlags(Qt::KeyboardModifiers modifiers);

} // namespace pm::qt
