#include "bar_placement.h"

#include "caption_layout.h"
#include "monitor_geometry.h"
#include "placement_note.h"
#include "window_hints.h"

#include "pm/pmwin.h"
#include "pm/pmx_qt.h"

#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace barhost {

namespace {

SIZEL screenSize() {
    return SIZEL{WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                 WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
}

SIZEL sizeOf(const RECTL& r) {
    return SIZEL{r.xRight - r.xLeft, r.yTop - r.yBottom};
}

} // namespace

SIZEL BarPlacement::firstSize() {
    scale_ = pmx::screenScale();
    readMonitors();
    tellMissingMonitor();
    layout();
    return geometry_.size;
}

void BarPlacement::readMonitors() {
    monitors_ = currentMonitors();
}

// A name of no monitor there is, told at the start; the bar stands on the
// primary until a monitor of that name comes, and the name stays in the file.
// A monitor that goes away later is followed quietly.
void BarPlacement::tellMissingMonitor() {
    if (config_.monitor.isEmpty()) return;
    for (const Monitor& m : monitors_)
        if (m.name == config_.monitor) return;
    QStringList names;
    for (const Monitor& m : monitors_)
        names << m.name;
    QTextStream(stderr) << QStringLiteral("barhost: %1: key 'bar/monitor': no monitor '%2' "
                                          "(there are: %3); the bar stands on the primary "
                                          "until it comes")
                               .arg(settingsPath_, config_.monitor,
                                    names.join(QStringLiteral(", ")))
                        << Qt::endl;
}

Monitor BarPlacement::shownMonitor() const {
    if (const Monitor* m = chooseMonitor(monitors_, config_.monitor)) return *m;
    const SIZEL screen = screenSize();
    return Monitor{QString(), RECTL{0, 0, screen.cx, screen.cy}, true};
}

bool BarPlacement::ownMonitorAway() const {
    return !config_.monitor.isEmpty() && shownMonitor().name != config_.monitor;
}

std::vector<RECTL> BarPlacement::monitorAreas() const {
    std::vector<RECTL> areas;
    for (const Monitor& m : monitors_)
        areas.push_back(m.area);
    if (areas.empty()) areas.push_back(shownMonitor().area);
    return areas;
}

QString BarPlacement::placementNote() const {
    const Monitor m = shownMonitor();
    const DockEdge edge = shownEdge();
    return barhost::placementNote(PlacementState{
        config_.monitor, m.name, edge, isInnerEdge(monitors_, m, edge), geometry_.shrunk});
}

DockEdge BarPlacement::shownEdge() const {
    return windowSystemPlacesWindows() ? DockEdge::Floating : config_.edge;
}

void BarPlacement::noteFloatingOnly() {
    if (toldFloatingOnly_ || config_.edge == DockEdge::Floating || !windowSystemPlacesWindows())
        return;
    toldFloatingOnly_ = true;
    QTextStream(stderr) << QStringLiteral(
                               "barhost: this Wayland compositor offers no layer shell "
                               "(zwlr_layer_shell_v1): the bar cannot dock at a screen edge "
                               "here and floats as an ordinary window")
                        << Qt::endl;
}

void BarPlacement::rearrange() {
    readMonitors();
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
    const RECTL area = shownMonitor().area;
    geometry_ = layoutBarWithCaptions(shown, scale_, sizeOf(area));
    if (shown.edge != DockEdge::Floating && config_.span)
        spanBar(geometry_, edgeLength(area, shown.edge), config_.align);
    if (!hwnd_) return;
    clocks_.dropClocksPast(config_.clocks.size());
    WinSetWindowPos(hwnd_, NULLHANDLE, 0, 0, geometry_.size.cx, geometry_.size.cy, SWP_SIZE);
    clocks_.fitClocks(geometry_);
    WinInvalidateRect(hwnd_, nullptr, FALSE);
}

void BarPlacement::placeOnScreen() {
    const DockEdge edge = shownEdge();
    moveTo(edge == DockEdge::Floating ? floatingPlace() : dockedPlace(edge));
}

// Along its monitor's edge where its alignment puts it, beside the docks
// already there (their struts tell where they stand).
POINTL BarPlacement::dockedPlace(DockEdge edge) const {
    const RECTL area = shownMonitor().area;
    const LONG length =
        edge == DockEdge::Top || edge == DockEdge::Bottom ? geometry_.size.cx : geometry_.size.cy;
    const auto taken = takenRuns(otherDockStruts(hwnd_), edge, area, rootArea());
    const LONG along = startOnEdge(length, edgeLength(area, edge), config_.align, taken);
    return dockedCorner(edge, area, geometry_.size, along);
}

// Where it was left, its grip on a monitor; the first time, or while the
// monitor it was left on is away, centred near the top of its monitor.
POINTL BarPlacement::floatingPlace() const {
    const Monitor m = shownMonitor();
    POINTL pos;
    if (config_.hasPosition && !ownMonitorAway()) {
        pos = POINTL{toDevice(config_.x, scale_), toDevice(config_.y, scale_)};
    } else {
        const SIZEL size = sizeOf(m.area);
        pos.x = m.area.xLeft + std::max<LONG>(0, (size.cx - geometry_.size.cx) / 2);
        pos.y = std::max<LONG>(m.area.yBottom, m.area.yTop - geometry_.size.cy -
                                                   toDevice(kFloatingTopLogical, scale_));
    }
    return keepGripOnMonitors(pos, geometry_, monitorAreas());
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

// The monitor that holds the floating bar's centre becomes its own: docked
// from the dialog, it docks there.
void BarPlacement::takeMonitorOf(POINTL at) {
    const POINTL centre{at.x + geometry_.size.cx / 2, at.y + geometry_.size.cy / 2};
    const Monitor* holder = monitorHolding(monitors_, centre);
    if (!holder || holder->name == config_.monitor ||
        (config_.monitor.isEmpty() && holder->primary))
        return;
    const SIZEL before = sizeOf(shownMonitor().area), after = sizeOf(holder->area);
    config_.monitor = holder->name;
    // Clocks shown smaller fit the monitor they are on.
    if (before.cx != after.cx || before.cy != after.cy) layout();
}

// The window manager put the floating bar elsewhere than the bar asked (kept
// more of it on the screen, moved it when it grew past an edge) or moved it
// itself: the place kept is the place shown, and the next drag starts there.
// A place the bar chose itself (a saved place off a smaller screen, brought
// back) is not kept: the saved one still holds on a larger screen.
bool BarPlacement::followSystemMove() {
    if (moving_ || shownEdge() != DockEdge::Floating || windowSystemPlacesWindows()) return false;
    // While its own monitor is away, the bar stands in for it on the primary:
    // what the window manager does with it there is not where it was left.
    if (ownMonitorAway()) return false;
    SWP swp{};
    WinQueryWindowPos(hwnd_, &swp);
    // A place with the grip out of reach is never kept: started there, the
    // bar could not be dragged back.
    const POINTL reachable = keepGripOnMonitors(POINTL{swp.x, swp.y}, geometry_, monitorAreas());
    if (reachable.x != swp.x || reachable.y != swp.y) return false;
    const LONG x = toLogical(swp.x, scale_), y = toLogical(swp.y, scale_);
    if (config_.hasPosition && config_.x == x && config_.y == y) return false;
    keepPlace(POINTL{swp.x, swp.y});
    takeMonitorOf(POINTL{swp.x, swp.y});
    return true;
}

void BarPlacement::applyHints() {
    SWP swp{};
    WinQueryWindowPos(hwnd_, &swp);
    BarHints hints;
    hints.edge = shownEdge();
    hints.alwaysOnTop = config_.alwaysOnTop;
    const Monitor m = shownMonitor();
    hints.strut = monitorStrut(hints.edge, POINTL{swp.x, swp.y}, geometry_.size, m.area, rootArea(),
                               isInnerEdge(monitors_, m, hints.edge));
    hints.monitor = m.name;
    hints.monitorArea = m.area;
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
        pressPlace_ = POINTL{swp.x, swp.y};
        dragTarget_.reset();
        WinSetCapture(HWND_DESKTOP, hwnd_);
        return false;
    }
    if (!drag_.active()) return false;
    const POINTL to = drag_.follow(p, geometry_, monitorAreas());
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
    // A click on the grip moves nothing and leaves the bar's monitor as it is.
    if (to.x != pressPlace_.x || to.y != pressPlace_.y) takeMonitorOf(to);
    return true;
}

} // namespace barhost
