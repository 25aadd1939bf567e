#include "bar_placement.h"

#include "caption_layout.h"
#include "window_hints.h"

#include "pm/pmwin.h"
#include "pm/pmx_qt.h"

#include <QTextStream>

namespace barhost {

namespace {

SIZEL screenSize() {
    return SIZEL{WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                 WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
}

} // namespace

SIZEL BarPlacement::firstSize() {
    scale_ = pmx::screenScale();
    BarConfig shown = config_;
    shown.edge = shownEdge();
    geometry_ = layoutBarWithCaptions(shown, scale_, screenSize());
    return geometry_.size;
}

DockEdge BarPlacement::shownEdge() const {
    return windowSystemPlacesWindows() ? DockEdge::Floating : config_.edge;
}

void BarPlacement::noteFloatingOnly() {
    if (toldFloatingOnly_ || config_.edge == DockEdge::Floating || !windowSystemPlacesWindows())
        return;
    toldFloatingOnly_ = true;
    QTextStream(stderr) << QStringLiteral(
                               "barhost: docking at a screen edge needs X11; on this Wayland "
                               "session the bar floats (with Xwayland it docks: "
                               "QT_QPA_PLATFORM=xcb)")
                        << Qt::endl;
}

void BarPlacement::rearrange() {
    layout();
    placeOnScreen();
    applyHints();
}

void BarPlacement::scaleChanged() {
    scale_ = pmx::screenScale();
    rearrange();
}

void BarPlacement::layout() {
    BarConfig shown = config_;
    shown.edge = shownEdge();
    geometry_ = layoutBarWithCaptions(shown, scale_, screenSize());
    clocks_.dropClocksPast(config_.clocks.size());
    WinSetWindowPos(hwnd_, NULLHANDLE, 0, 0, geometry_.size.cx, geometry_.size.cy, SWP_SIZE);
    clocks_.fitClocks(geometry_);
    WinInvalidateRect(hwnd_, nullptr, FALSE);
}

void BarPlacement::placeOnScreen() {
    BarConfig shown = config_;
    shown.edge = shownEdge();
    moveTo(placeBar(shown, geometry_, screenSize(), scale_));
}

void BarPlacement::moveTo(POINTL at) {
    moving_ = true;
    WinSetWindowPos(hwnd_, NULLHANDLE, at.x, at.y, 0, 0, SWP_MOVE);
    moving_ = false;
}

void BarPlacement::keepPlace(POINTL at) {
    config_.hasPosition = true;
    config_.x = toLogical(at.x, scale_);
    config_.y = toLogical(at.y, scale_);
}

// The window manager put the floating bar elsewhere than the bar asked (kept
// more of it on the screen, moved it when it grew past an edge) or moved it
// itself: the place kept is the place shown, and the next drag starts there.
// A place the bar chose itself (a saved place off a smaller screen, brought
// back) is not kept: the saved one still holds on a larger screen.
bool BarPlacement::followSystemMove() {
    if (moving_ || shownEdge() != DockEdge::Floating || windowSystemPlacesWindows()) return false;
    SWP swp{};
    WinQueryWindowPos(hwnd_, &swp);
    // A place with the grip out of reach is never kept: started there, the
    // bar could not be dragged back.
    const POINTL reachable = keepGripOnScreen(POINTL{swp.x, swp.y}, geometry_, screenSize());
    if (reachable.x != swp.x || reachable.y != swp.y) return false;
    const LONG x = toLogical(swp.x, scale_), y = toLogical(swp.y, scale_);
    if (config_.hasPosition && config_.x == x && config_.y == y) return false;
    config_.hasPosition = true;
    config_.x = x;
    config_.y = y;
    return true;
}

void BarPlacement::applyHints() {
    SWP swp{};
    WinQueryWindowPos(hwnd_, &swp);
    BarHints hints;
    hints.edge = shownEdge();
    hints.alwaysOnTop = config_.alwaysOnTop;
    hints.strut = dockStrut(hints.edge, POINTL{swp.x, swp.y}, geometry_.size, screenSize());
    applyWindowHints(hwnd_, hints);
}

bool BarPlacement::grip(ULONG msg, MPARAM mp1) {
    if (shownEdge() != DockEdge::Floating) return false; // a docked bar stays at its edge
    if (windowSystemPlacesWindows()) {
        // Only the compositor may move a window there; it takes the drag over.
        if (msg == WM_BUTTON1DOWN) startWindowSystemMove(hwnd_);
        return false;
    }
    POINTL p{0, 0};
    WinQueryPointerPos(HWND_DESKTOP, &p);
    if (msg == WM_BUTTON1DOWN) {
        SWP swp{};
        WinQueryWindowPos(hwnd_, &swp);
        // Where the button went down, not where the pointer is by now: a quick
        // drag has moved on before the message is handled. The bar has not
        // moved yet, so the window point maps to the desktop exactly.
        POINTL down{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
        WinMapWindowPoints(hwnd_, HWND_DESKTOP, &down, 1);
        drag_.press(down, POINTL{swp.x, swp.y});
        dragTarget_.reset();
        WinSetCapture(HWND_DESKTOP, hwnd_);
        return false;
    }
    if (!drag_.active()) return false;
    const POINTL to = drag_.follow(p, geometry_, screenSize());
    // A pointer that has not moved asks for no move: the window manager may
    // have put the bar elsewhere since the last one (followSystemMove kept
    // that place), and asking again for the place it refused would keep a
    // place that is not shown.
    if (!dragTarget_ || to.x != dragTarget_->x || to.y != dragTarget_->y) {
        dragTarget_ = to;
        moveTo(to);
        keepPlace(to);
    }
    if (msg != WM_BUTTON1UP) return false;
    drag_.release();
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    return true;
}

} // namespace barhost
