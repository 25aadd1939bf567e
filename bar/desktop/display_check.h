// Whether the display the bar would show itself on can be opened, asked
// before Qt is started: Qt aborts the program when it cannot open one.
#pragma once

#include <QString>

#include <optional>

namespace barhost {

// The display (as "the display ':999'") when none that Qt would use can be
// reached; nullopt when one can, or when a Qt platform other than X11 was
// chosen by hand (QT_QPA_PLATFORM) and is left to Qt.
std::optional<QString> unreachableDisplay();

// Whether $DISPLAY opens, as Qt's X11 platform would open it.
bool xDisplayOpens();

// What the bar shows itself on, for a message: "the display ':0'", "the
// Wayland display 'wayland-1'" or "the Qt platform 'vnc'".
QString displayName();

// While it lives, a failure of Qt to start on the display ends the program
// with one line and exit status 1 instead of an abort; Qt's other messages
// are held back and passed on when it goes.
class DisplayStartGuard {
  public:
    DisplayStartGuard();
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};

} // namespace barhost
