// Qt keys as WM_CHAR parameters:
//   mp1 = MPFROM2SHORT(KC_ flags, repeat count | scan code << 8)
//   mp2 = MPFROM2SHORT(character, VK_ code)
// Only key presses are translated; releases make no WM_CHAR.
#pragma once

#include "pm/os2def.h"

#include <QString>
#include <Qt>

namespace pm::qt {

struct CharMessage {
    USHORT flags = 0;
    UCHAR repeat = 1;
    UCHAR scan = 0;
    USHORT ch = 0;
    USHORT vk = 0;
    MPARAM mp1() const;
    MPARAM mp2() const;
};

// The keys of the dialog keyboard interface, which go to the PM focus window
// before Qt sees them: Tab, Backtab, Esc, Enter, Return, the arrows,
// Alt+letter or digit and Alt+F4. false for any other key.
bool dialogKeyMessage(int key, Qt::KeyboardModifiers mods, quint32 scan, CharMessage* out);
// A key that types text (no Ctrl or Alt): its first character (Latin-1).
bool textKeyMessage(const QString& text, Qt::KeyboardModifiers mods, quint32 scan,
                    CharMessage* out);

} // namespace pm::qt
