/*
 * Turns a Qt key press into the parameters of a WM_CHAR. Dialog keys and Alt combinations are
 * matched by key code, typed text by its first character; PmWidget tries the text path only after
 * the dialog path has refused the key. Both paths build a local CharMessage and copy it out only
 * on success, so a refused key leaves the caller's message untouched.
 */
#include "driver/qt/key_messages.h"

#include "driver/qt/mouse_messages.h"
#include "pm/pmwin.h"

namespace pm::qt {

MPARAM CharMessage::mp1() const {
    // The scan code fills the high byte: repeat 1 with scan 0x0f gives 0x0f01.
    return MPFROM2SHORT(flags, static_cast<USHORT>(repeat | (scan << 8)));
}

MPARAM CharMessage::mp2() const {
    return MPFROM2SHORT(ch, vk);
}

namespace {

struct VirtualKey {
    int key;
    USHORT vk;
    USHORT ch;
};

// A ch of 0 means the key carries no character, so its message goes without KC_CHAR.
const VirtualKey kVirtualKeys[] = {
    {Qt::Key_Tab, VK_TAB, '\t'},     {Qt::Key_Backtab, VK_BACKTAB, 0},
    {Qt::Key_Escape, VK_ESC, 0x1b},  {Qt::Key_Return, VK_NEWLINE, '\r'},
    {Qt::Key_Enter, VK_ENTER, '\r'}, {Qt::Key_Left, VK_LEFT, 0},
    {Qt::Key_Up, VK_UP, 0},          {Qt::Key_Right, VK_RIGHT, 0},
    {Qt::Key_Down, VK_DOWN, 0},      {Qt::Key_F10, VK_F10, 0},
    {Qt::Key_Menu, VK_MENU, 0},
};

bool isLetterOrDigit(int key) {
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

USHORT withScan(USHORT flags, quint32 scan) {
    // Scan code 0 counts as none, and KC_SCANCODE stays off.
    return scan ? flags | KC_SCANCODE : flags;
}

} // namespace

bool dialogKeyMessage(int key, Qt::KeyboardModifiers mods, quint32 scan, CharMessage* out) {
    CharMessage m;
    m.scan = static_cast<UCHAR>(scan & 0xff);
    const USHORT state = keyStateFlags(mods);
    const bool alt = (state & KC_ALT) != 0;
    const bool ctrl = (state & KC_CTRL) != 0;
    if (alt && !ctrl && isLetterOrDigit(key)) {
        // Mnemonics are matched without case: the letter travels in lower case.
        m.ch =
            static_cast<USHORT>(key >= Qt::Key_A && key <= Qt::Key_Z ? key - Qt::Key_A + 'a' : key);
        m.flags = withScan(KC_CHAR | state, scan);
        *out = m;
        return true;
    }
    if (alt && key == Qt::Key_F4) {
        m.vk = VK_F4;
        m.flags = withScan(KC_VIRTUALKEY | state, scan);
        *out = m;
        return true;
    }
    // Shift alone passes on to the table; Tab or an arrow with Ctrl or Alt is refused here.
    if (alt || ctrl) return false;
    for (const VirtualKey& v : kVirtualKeys) {
        if (v.key != key) continue;
        m.vk = v.vk;
        m.ch = v.ch;
        m.flags = withScan(KC_VIRTUALKEY | (v.ch ? KC_CHAR : 0) | state, scan);
        // Qt reports Shift+Tab as Backtab; PM keeps the shift state with it.
        if (key == Qt::Key_Backtab) m.flags |= KC_SHIFT;
        // The menu key stands for Shift+F10, a window's pop-up menu.
        if (key == Qt::Key_Menu) m.flags |= KC_SHIFT;
        *out = m;
        return true;
    }
    return false;
}

bool textKeyMessage(const QString& text, Qt::KeyboardModifiers mods, quint32 scan,
                    CharMessage* out) {
    const USHORT state = keyStateFlags(mods);
    if (text.isEmpty() || (state & (KC_CTRL | KC_ALT))) return false;
    const QChar c = text.at(0);
    // Characters below 0x20, DEL and anything past Latin-1 are refused: the euro sign, 0x20ac,
    // makes no message.
    if (c.unicode() < 0x20 || c.unicode() > 0xff || c.unicode() == 0x7f) return false;
    CharMessage m;
    m.scan = static_cast<UCHAR>(scan & 0xff);
    m.ch = c.unicode();
    m.vk = c == QLatin1Char(' ') ? VK_SPACE : 0;
    m.flags = withScan(static_cast<USHORT>(KC_CHAR | (m.vk ? KC_VIRTUALKEY : 0) | state), scan);
    *out = m;
    return true;
}

} // namespace pm::qt
