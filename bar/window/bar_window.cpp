#include "bar_window.h"

#include "clock_description.h"
#include "close_request.h"
#include "config_file.h"
#include "host_dialog.h"
#include "terminal_mode.h"
#include "window_hints.h"

#include "clock_contract/host_commands.h"
#include "pm/pmgpi.h"
#include "pm/pmwin.h"
#include "pm/pmx_fd_watch.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_zone.h"

#include <QTextStream>

#include <algorithm>

#include <csignal>
#include <unistd.h>

namespace barhost {

namespace {

constexpr const char* kBarClass = "BarHostBar";
constexpr ULONG kSaveTimer = 1;
// A change is saved this long after it: a burst of changes (a slider dragged,
// a colour list scrolled) is written once, and every change is on disk well
// within the second the README promises.
constexpr ULONG kSaveAfterMs = 250;
constexpr LONG kGripDots = 15; // CLR_PALEGRAY

void warn(const QString& line) {
    QTextStream(stderr) << line << Qt::endl;
}

ClockFace faceOf(const ClockSettings& s) {
    return ClockFace{s.displayType, s.appearance};
}

// The clock class's own procedure: every clock window is of the one class.
PFNWP clockProc = nullptr;

} // namespace

// The settings dialog tells a clock of every change with UM_REDRAW; the bar
// hears of it here and compares the settings shortly after. Nothing wakes the
// program for saving while the settings stay as they are.
MRESULT Bar::ClockWatchProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const HWND bar = WinQueryWindow(hwnd, QW_PARENT);
    if (msg == UM_REDRAW) WinPostMsg(bar, UM_BAR_CHANGED, MPVOID, MPVOID);
    MRESULT result =
        clockProc ? clockProc(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
    // What it shows in words changed with the picture (told only to a listening client).
    if (msg == UM_REDRAW2 || msg == UM_REDRAW) pmx::windowNameMayHaveChanged(hwnd);
    if (msg == WM_PAINT) {
        auto* self = static_cast<Bar*>(WinQueryWindowPtr(bar, 0));
        if (self && !self->painted_ && self->ticker_) {
            self->painted_ = true;
            self->ticker_->logEvent("first-paint");
        }
    }
    return result;
}

void Bar::watchClock(HWND clock) {
    PFNWP previous = WinSubclassWindow(clock, ClockWatchProc);
    if (previous && previous != ClockWatchProc) clockProc = previous;
}

void Bar::settingsMayHaveChanged() {
    if (savePending_) return;
    savePending_ = WinStartTimer(hab_, hwnd_, kSaveTimer, kSaveAfterMs) != 0;
    if (!savePending_) settleChanges();
}

void Bar::cancelPendingSave() {
    if (savePending_) WinStopTimer(hab_, hwnd_, kSaveTimer);
    savePending_ = false;
}

void Bar::settleChanges() {
    cancelPendingSave();
    saveIfChanged();
    retarget();
}

Bar::Bar(HAB hab, PluginClass plugin, QString configPath, BarConfig config)
    : hab_(hab), plugin_(std::move(plugin)), configPath_(std::move(configPath)),
      config_(std::move(config)) {}

Bar::~Bar() {
    destroy();
}

MRESULT Bar::BarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        WinSetWindowPtr(hwnd, 0, PVOIDFROMMP(mp1));
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    auto* bar = static_cast<Bar*>(WinQueryWindowPtr(hwnd, 0));
    return bar ? bar->handle(msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

bool Bar::create(bool visible) {
    WinRegisterClass(hab_, kBarClass, BarWndProc, CS_SIZEREDRAW | CS_MOVENOTIFY, sizeof(void*));
    scale_ = pmx::screenScale();
    geometry_ = layoutBar(config_, scale_);
    hwnd_ = WinCreateWindow(HWND_DESKTOP, kBarClass, "BarHost", 0, 0, 0, geometry_.size.cx,
                            geometry_.size.cy, NULLHANDLE, HWND_TOP, 1, this, nullptr);
    if (!hwnd_) return false;
    WinSetWindowPtr(hwnd_, 0, this);
    setWindowIcon(hwnd_, icon_);
    closeMeansWmClose(hwnd_);
    pmx::watchScreenScale(hwnd_, UM_BAR_SCALE);
    noteFloatingOnly();
    rearrange(); // typed and placed before it is first shown
    if (visible) {
        WinShowWindow(hwnd_, TRUE);
        applyHints(); // the strut, on the native window that is now shown
    }
    ticker_ = std::make_unique<ClockTicker>(hwnd_, UM_BAR_TICK);
    retarget();
    sigpipe_ = std::make_unique<SignalPipe>(std::initializer_list<int>{SIGINT, SIGTERM, SIGWINCH});
    pmx::watchFd(sigpipe_->readFd(), hwnd_, UM_BAR_SIGNAL);
    settingsMayHaveChanged(); // new clocks take the plug-in's defaults at creation
    return true;
}

void Bar::destroy() {
    if (!hwnd_) return;
    cancelPendingSave();
    saveIfChanged();
    if (sigpipe_) pmx::unwatchFd(sigpipe_->readFd());
    sigpipe_.reset();
    ticker_.reset();
    for (std::size_t i = 0; i < clocks_.size(); ++i)
        config_.clocks[i].settings = destroyClockWindow(clocks_[i]);
    clocks_.clear();
    WinDestroyWindow(hwnd_);
    hwnd_ = NULLHANDLE;
}

BarConfig Bar::currentConfig() {
    BarConfig c = config_;
    for (std::size_t i = 0; i < clocks_.size() && i < c.clocks.size(); ++i)
        c.clocks[i].settings = clockSettings(clocks_[i]);
    return c;
}

bool Bar::saveIfChanged() {
    BarConfig now = currentConfig();
    if (saved_ && now == lastSaved_) return true;
    return save(now);
}

bool Bar::save(const BarConfig& now) {
    QString error;
    if (!saveConfig(configPath_, now, &error)) {
        warn(QStringLiteral("barhost: cannot save the settings: ") + error);
        return false;
    }
    lastSaved_ = now;
    saved_ = true;
    return true;
}

void Bar::requestQuit() {
    // Settings first: a second signal ends the program at once. Written even
    // when unchanged, so that a file taken away while the bar ran comes back.
    save(currentConfig());
    if (quitting_) {
        leaveTerminalMode();
        ::_exit(1);
    }
    quitting_ = true;
    WinPostMsg(hwnd_, WM_QUIT, MPVOID, MPVOID);
}

MRESULT Bar::handle(ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND: command(SHORT1FROMMP(mp1)); return MRFROMLONG(0);
    case WM_PAINT: paint(); return MRFROMLONG(0);
    case WM_MOVE: followSystemMove(); return MRFROMLONG(0);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) != kSaveTimer) break;
        settleChanges();
        return MRFROMLONG(0);
    case UM_BAR_CHANGED: settingsMayHaveChanged(); return MRFROMLONG(0);
    case UM_BAR_SCALE: scaleChanged(); return MRFROMLONG(0);
    case UM_BAR_TICK:
        if (ticker_) ticker_->onTimerMessage();
        return MRFROMLONG(0);
    case UM_BAR_SIGNAL: handleSignals(); return MRFROMLONG(0);
    case UM_BAR_INPUT:
        if (extra_) extra_(msg, mp1);
        return MRFROMLONG(0);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE: drag(msg, mp1); return MRFROMLONG(TRUE);
    case WM_CLOSE: requestQuit(); return MRFROMLONG(0);
    default: break;
    }
    return WinDefWindowProc(hwnd_, msg, mp1, mp2);
}

void Bar::command(USHORT id) {
    if (id == HOSTCMD_EXIT) {
        requestQuit();
    } else if (id == HOSTCMD_SETTINGS && !inDialog_) {
        inDialog_ = true; // a second request while it is open is ignored
        runHostDialog(hwnd_, NULLHANDLE, this);
        inDialog_ = false;
        saveIfChanged();
    }
}

void Bar::reportCounts(std::unique_ptr<CountsReport> report) {
    if (!sigpipe_ || !report) return;
    counts_ = std::move(report);
    sigpipe_->add(SIGUSR1);
}

void Bar::handleSignals() {
    for (int sig : sigpipe_->take()) {
        if (sig == SIGINT || sig == SIGTERM)
            requestQuit();
        else if (sig == SIGUSR1 && counts_)
            counts_->write(pmx::handleCounts());
        else if (extra_)
            extra_(UM_BAR_SIGNAL, MPFROMLONG(sig));
    }
}

// The whole bar in its own colour, so that what no clock covers (around a
// thinner clock, the gaps) is the bar's and not whatever lay there before.
void Bar::paint() {
    RECTL r{0, 0, 0, 0};
    HPS hps = WinBeginPaint(hwnd_, NULLHANDLE, &r);
    RECTL all{0, 0, geometry_.size.cx, geometry_.size.cy};
    WinFillRect(hps, &all, kBarColor);
    for (RECTL dot : geometry_.dots)
        WinFillRect(hps, &dot, kGripDots);
    WinEndPaint(hps);
}

void Bar::drag(ULONG msg, MPARAM mp1) {
    if (shownEdge() != DockEdge::Floating) return; // a docked bar stays at its edge
    if (windowSystemPlacesWindows()) {
        // Only the compositor may move a window there; it takes the drag over.
        if (msg == WM_BUTTON1DOWN) startWindowSystemMove(hwnd_);
        return;
    }
    POINTL p{0, 0};
    WinQueryPointerPos(HWND_DESKTOP, &p);
    if (msg == WM_BUTTON1DOWN) {
        SWP swp{};
        WinQueryWindowPos(hwnd_, &swp);
        dragging_ = true;
        // Where the button went down, not where the pointer is by now: a quick
        // drag has moved on before the message is handled. The bar has not
        // moved yet, so the window point maps to the desktop exactly.
        dragStart_ =
            POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
        WinMapWindowPoints(hwnd_, HWND_DESKTOP, &dragStart_, 1);
        barStart_ = POINTL{swp.x, swp.y};
        WinSetCapture(HWND_DESKTOP, hwnd_);
    } else if (dragging_) {
        const SIZEL screen{WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                           WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
        const POINTL to = keepGripOnScreen(
            POINTL{barStart_.x + p.x - dragStart_.x, barStart_.y + p.y - dragStart_.y}, geometry_,
            screen);
        moveTo(to);
        config_.hasPosition = true;
        config_.x = toLogical(to.x, scale_);
        config_.y = toLogical(to.y, scale_);
        if (msg == WM_BUTTON1UP) {
            dragging_ = false;
            WinSetCapture(HWND_DESKTOP, NULLHANDLE);
            settingsMayHaveChanged();
        }
    }
}

// The edge the bar is shown at: where a program cannot reserve an edge it floats.
DockEdge Bar::shownEdge() const {
    return windowSystemPlacesWindows() ? DockEdge::Floating : config_.edge;
}

// Said once, the first time a docked bar has to float.
void Bar::noteFloatingOnly() {
    if (toldFloatingOnly_ || config_.edge == DockEdge::Floating || !windowSystemPlacesWindows())
        return;
    toldFloatingOnly_ = true;
    warn(QStringLiteral("barhost: docking at a screen edge needs X11; on this Wayland session "
                        "the bar floats (with Xwayland it docks: QT_QPA_PLATFORM=xcb)"));
}

void Bar::layout() {
    BarConfig shown = config_;
    shown.edge = shownEdge();
    geometry_ = layoutBar(shown, scale_);
    while (clocks_.size() > config_.clocks.size()) {
        destroyClockWindow(clocks_.back());
        clocks_.pop_back();
    }
    WinSetWindowPos(hwnd_, NULLHANDLE, 0, 0, geometry_.size.cx, geometry_.size.cy, SWP_SIZE);
    for (std::size_t i = 0; i < config_.clocks.size(); ++i) {
        const RECTL& r = geometry_.clocks[i];
        const LONG cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
        if (i < clocks_.size()) {
            WinSetWindowPos(clocks_[i].hwnd, NULLHANDLE, r.xLeft, r.yBottom, cx, cy,
                            SWP_MOVE | SWP_SIZE);
            continue;
        }
        ClockWindow w = createClockWindow(hwnd_, plugin_, config_.clocks[i].settings, r.xLeft,
                                          r.yBottom, cx, cy, static_cast<ULONG>(100 + i));
        if (!w.hwnd) {
            warn(QStringLiteral("barhost: cannot create clock %1").arg(i + 1));
        } else {
            // Before its first paint, which comes from the queue.
            pmx::setWindowTimeZone(w.hwnd, config_.clocks[i].timeZone.toStdString());
            watchClock(w.hwnd);
            describeClock(w.hwnd);
        }
        clocks_.push_back(w);
    }
    WinInvalidateRect(hwnd_, nullptr, FALSE);
}

void Bar::placeOnScreen() {
    BarConfig shown = config_;
    shown.edge = shownEdge();
    const SIZEL screen{WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                       WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    moveTo(placeBar(shown, geometry_, screen, scale_));
}

void Bar::moveTo(POINTL at) {
    moving_ = true;
    WinSetWindowPos(hwnd_, NULLHANDLE, at.x, at.y, 0, 0, SWP_MOVE);
    moving_ = false;
}

// The window manager put the floating bar elsewhere than the bar asked (kept
// more of it on the screen, moved it when it grew past an edge) or moved it
// itself: the place kept is the place shown, and the next drag starts there.
// A place the bar chose itself (a saved place off a smaller screen, brought
// back) is not kept: the saved one still holds on a larger screen.
void Bar::followSystemMove() {
    if (moving_ || shownEdge() != DockEdge::Floating || windowSystemPlacesWindows()) return;
    SWP swp{};
    WinQueryWindowPos(hwnd_, &swp);
    const LONG x = toLogical(swp.x, scale_), y = toLogical(swp.y, scale_);
    if (config_.hasPosition && config_.x == x && config_.y == y) return;
    config_.hasPosition = true;
    config_.x = x;
    config_.y = y;
    settingsMayHaveChanged();
}

void Bar::applyHints() {
    SWP swp{};
    WinQueryWindowPos(hwnd_, &swp);
    const SIZEL screen{WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                       WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    BarHints hints;
    hints.edge = shownEdge();
    hints.alwaysOnTop = config_.alwaysOnTop;
    hints.strut = dockStrut(hints.edge, POINTL{swp.x, swp.y}, geometry_.size, screen);
    applyWindowHints(hwnd_, hints);
}

void Bar::rearrange() {
    layout();
    placeOnScreen();
    applyHints();
}

// The screen's scale (or size) changed: the same logical sizes, new device pixels.
void Bar::scaleChanged() {
    scale_ = pmx::screenScale();
    rearrange();
}

// The ticker repaints the clocks that exist, at the pace of what they show.
void Bar::retarget() {
    if (!ticker_) return;
    std::vector<ClockTicker::Target> targets;
    for (std::size_t i = 0; i < clocks_.size(); ++i)
        if (clocks_[i].hwnd)
            targets.push_back({clocks_[i].hwnd, faceOf(clockSettings(clocks_[i])),
                               config_.clocks[i].timeZone.toStdString()});
    ticker_->setTargets(std::move(targets));
}

void Bar::setClockCount(int count) {
    count = std::clamp(count, kMinClocks, kMaxClocks);
    config_ = currentConfig();
    config_.clocks.resize(static_cast<std::size_t>(count));
    rearrange();
    retarget();
    settingsMayHaveChanged();
}

void Bar::setClockSize(int index, LONG width, LONG height) {
    if (index < 0 || index >= static_cast<int>(config_.clocks.size())) return;
    config_.clocks[index].width = std::clamp<LONG>(width, 1, kMaxClockSide);
    config_.clocks[index].height = std::clamp<LONG>(height, 1, kMaxClockSide);
    rearrange();
    settingsMayHaveChanged();
}

void Bar::setEdge(DockEdge edge) {
    config_.edge = edge;
    noteFloatingOnly();
    rearrange(); // a side stacks the clocks, the others line them up
    settingsMayHaveChanged();
}

void Bar::setClockZone(int index, const QString& zone) {
    if (index < 0 || index >= static_cast<int>(config_.clocks.size())) return;
    if (config_.clocks[index].timeZone == zone) return;
    const HWND clock = index < static_cast<int>(clocks_.size()) ? clocks_[index].hwnd : NULLHANDLE;
    if (clock && !pmx::setWindowTimeZone(clock, zone.toStdString())) return;
    config_.clocks[index].timeZone = zone;
    if (clock) WinSendMsg(clock, UM_REDRAW2, MPVOID, MPVOID); // the new zone shows at once
    retarget();
    settingsMayHaveChanged();
}

bool Bar::startsWithSession() {
    return autostart_ && autostartState(*autostart_) == AutostartState::On;
}

bool Bar::setStartsWithSession(bool on, QString* error) {
    if (!autostart_) {
        *error = QStringLiteral("this bar does not know its own program file");
        return false;
    }
    return on ? enableAutostart(*autostart_, error) : disableAutostart(*autostart_, error);
}

void Bar::setAlwaysOnTop(bool onTop) {
    config_.alwaysOnTop = onTop;
    applyHints();
    settingsMayHaveChanged();
}

} // namespace barhost
