// What the window system is told about the bar: no frame, kept on top, its
// icon, and on X11 a dock at a screen edge with the space it takes reserved
// (a strut).
#pragma once

#include "bar_config.h"

#include "pm/os2def.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace barhost {

struct BarHints {
    DockEdge edge = DockEdge::Floating;
    bool alwaysOnTop = false;
    std::array<std::uint32_t, 12> strut{}; // _NET_WM_STRUT_PARTIAL, all 0 when floating
    // The monitor it stands on: a layer surface is made on that output.
    QString monitor;
    RECTL monitorArea{0, 0, 0, 0};
};

// A window manager reads a window's type only when the window is mapped, so a
// change between docked and floating withdraws the bar and maps it again as a
// new native window of the new type; a new strut alone is read at once. The
// strut goes on the native window there is: after the first show, apply again.
void applyWindowHints(HWND bar, const BarHints& hints);

void setWindowIcon(HWND bar, const QImage& icon);

// True where the window system places the windows itself and a program
// cannot reserve an edge (a native Wayland session): the bar floats there.
bool windowSystemPlacesWindows();
// Hands a drag of the bar to the window system (a Wayland compositor moves it).
void startWindowSystemMove(HWND bar);

} // namespace barhost
