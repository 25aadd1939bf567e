/*
 * Runs the bar's window: builds the clock windows side by side, places the bar on the desktop, and
 * turns window messages into saves, repaints, drags and quitting. The live settings of a clock sit
 * in its window, while config_ holds the sizes, zones, edge and position; currentConfig joins the
 * two for saving. A change inside a clock reaches the bar as a posted message, starts one short
 * timer, and is then saved and passed to the ticker. create has to succeed before there is a
 * window to act on, and destroy reads the clocks back before their windows go.
 */
#include "bar_window.h"

#include "clock_description.h"
#include "close_request.h"
#include "config_file.h"
#include "host_dialog.h"
#include "terminal_mode.h"
#include "window_hints.h"

#include "pm/pmgpi.h"
#include "pm/pmwin.h"
#include "pm/pmx.h"
#include "pm/pmx_qt.h"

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
constexpr LONG kGripColor = 8; // CLR_DARKGRAY
constexpr LONG kGripDots = 15; // CLR_PALEGRAY

void warn(const QString& line) {
    QTextStream(stderr) << line << Qt::endl;
}

// Just the part of the settings that the ticker's pace is worked out from; colours, scale and
// alignment are left out.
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
    // Posted, not sent: the bar's own handling waits in the queue while the clock's procedure
    // deals with the change below.
    if (msg == UM_REDRAW) WinPostMsg(bar, UM_BAR_CHANGED, MPVOID, MPVOID);
    // clockProc is null until the first watchClock has stored it; a message that arrives before
    // then gets the default handling.
    MRESULT result =
        clockProc ? clockProc(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
    // What it shows in words changed with the picture (told only to a listening client).
    if (msg == UM_REDRAW2 || msg == UM_REDRAW) pmx::windowNameMayHaveChanged(hwnd);
    // Looked at after the clock's own paint has run, so the event marks a finished paint. painted_
    // keeps it to one event per bar, and a paint that comes before the ticker exists leaves the
    // flag unset for a later one.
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
    // The subclass call returns the procedure it replaced. For a clock already watched that is
    // ClockWatchProc itself, and storing it would make the procedure call itself without end.
    if (previous && previous != ClockWatchProc) clockProc = previous;
}

void Bar::settingsMayHaveChanged() {
    // A timer that is already running covers this change too, because the settings are read when
    // it fires. It is not started afresh, so a long burst is written about every 250 ms rather
    // than put off until it ends.
    if (savePending_) return;
    savePending_ = WinStartTimer(hab_, hwnd_, kSaveTimer, kSaveAfterMs) != 0;
    // With no timer to be had, the change is saved on the spot instead of being lost.
    if (!savePending_) settleChanges();
}

void Bar::cancelPendingSave() {
    // A window timer keeps firing until it is stopped, so this also runs when the timer has done
    // its work, and clearing the flag lets the next change start a new one.
    if (savePending_) WinStopTimer(hab_, hwnd_, kSaveTimer);
    savePending_ = false;
}

void Bar::settleChanges() {
    cancelPendingSave();
    saveIfChanged();
    // A change of display type or appearance can call for another pace, so the ticker is given the
    // faces again.
    retarget();
}

// Only stores what it is given; no window exists until create.
Bar::Bar(HAB hab, PluginClass plugin, QString configPath, BarConfig config)
    : hab_(hab), plugin_(std::move(plugin)), configPath_(std::move(configPath)),
      config_(std::move(config)) {}

Bar::~Bar() {
    destroy();
}

MRESULT Bar::BarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        // create passes the Bar as the control data of WinCreateWindow, and it arrives here in
        // mp1. Messages that come before it is stored fall through to the default procedure.
        WinSetWindowPtr(hwnd, 0, PVOIDFROMMP(mp1));
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    auto* bar = static_cast<Bar*>(WinQueryWindowPtr(hwnd, 0));
    return bar ? bar->handle(msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

bool Bar::create(bool visible) {
    // The extra window bytes hold the Bar pointer at offset 0, where BarWndProc and ClockWatchProc
    // look it up.
    WinRegisterClass(hab_, kBarClass, BarWndProc, CS_SIZEREDRAW, sizeof(void*));
    SIZEL size = barSize();
    hwnd_ = WinCreateWindow(HWND_DESKTOP, kBarClass, "BarHost", 0, 0, 0, size.cx, size.cy,
                            NULLHANDLE, HWND_TOP, 1, this, nullptr);
    if (!hwnd_) return false;
    WinSetWindowPtr(hwnd_, 0, this);
    layout();
    placeOnScreen();
    applyWindowHints(hwnd_, config_.edge, config_.alwaysOnTop);
    closeMeansWmClose(hwnd_);
    if (visible) {
        WinShowWindow(hwnd_, TRUE);
        applyWindowHints(hwnd_, config_.edge, config_.alwaysOnTop); // the strut needs the window
    }
    ticker_ = std::make_unique<ClockTicker>(hwnd_, UM_BAR_TICK);
    // Only now, since retarget does nothing without a ticker.
    retarget();
    sigpipe_ = std::make_unique<SignalPipe>(std::initializer_list<int>{SIGINT, SIGTERM, SIGWINCH});
    pmx::watchFd(sigpipe_->readFd(), hwnd_, UM_BAR_SIGNAL);
    settingsMayHaveChanged(); // new clocks take the plug-in's defaults at creation
    return true;
}

void Bar::destroy() {
    if (!hwnd_) return;
    cancelPendingSave();
    // Saves while the clock windows still exist, since currentConfig asks them for their settings.
    saveIfChanged();
    // The watch ends while sigpipe_ can still name its descriptor.
    if (sigpipe_) pmx::unwatchFd(sigpipe_->readFd());
    sigpipe_.reset();
    ticker_.reset();
    // Each clock's last settings go back into config_ as its window is destroyed, so currentConfig
    // still gives the right answer when clocks_ is empty.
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
    // Until one save has succeeded there is nothing to compare with, so the file is written even
    // if nothing changed. A failed write leaves lastSaved_ alone, and the next call tries again.
    if (saved_ && now == lastSaved_) return true;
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
    // Settings first: a second signal ends the program at once.
    saveIfChanged();
    // The first request only posts WM_QUIT and lets the message loop end. A second one leaves the
    // terminal mode by hand, because _exit runs no destructors.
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
    case WM_TIMER:
        // Timers with another id go on to the default procedure.
        if (SHORT1FROMMP(mp1) != kSaveTimer) break;
        settleChanges();
        return MRFROMLONG(0);
    case UM_BAR_CHANGED: settingsMayHaveChanged(); return MRFROMLONG(0);
    case UM_BAR_TICK:
        // The ticker is made late in create and dropped early in destroy, so a tick message may
        // find none.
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
        // Saves at once when the dialog closes. A timer still running then finds nothing new to
        // write.
        saveIfChanged();
    }
}

void Bar::handleSignals() {
    // One message may stand for several signals. Two quit signals in the same batch count as a
    // first and a second request, so the program ends right here.
    for (int sig : sigpipe_->take()) {
        if (sig == SIGINT || sig == SIGTERM)
            requestQuit();
        else if (extra_)
            extra_(UM_BAR_SIGNAL, MPFROMLONG(sig));
    }
}

void Bar::paint() {
    RECTL r{0, 0, 0, 0};
    HPS hps = WinBeginPaint(hwnd_, NULLHANDLE, &r);
    SIZEL size = barSize();
    RECTL grip{0, 0, kGripWidth, size.cy};
    WinFillRect(hps, &grip, kGripColor);
    // Spreads the dots around half height: for a bar 48 high, y takes 15, 21, 27 and 33, which
    // gives four dots of 2 by 2.
    for (LONG y = size.cy / 2 - 9; y <= size.cy / 2 + 9; y += 6) {
        RECTL dot{3, y, 5, y + 2};
        WinFillRect(hps, &dot, kGripDots);
    }
    WinEndPaint(hps);
}

void Bar::drag(ULONG msg, MPARAM mp1) {
    if (config_.edge != DockEdge::Floating) return; // a docked bar stays at its edge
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
        // With the capture, moves and the release still arrive when the pointer runs off the bar.
        WinSetCapture(HWND_DESKTOP, hwnd_);
    } else if (dragging_) {
        // Measured from the fixed start, not from the last move, so no error adds up. A bar at x
        // 100, gripped at 104, goes to 146 when the pointer is at 150.
        LONG x = barStart_.x + p.x - dragStart_.x, y = barStart_.y + p.y - dragStart_.y;
        WinSetWindowPos(hwnd_, NULLHANDLE, x, y, 0, 0, SWP_MOVE);
        config_.hasPosition = true;
        config_.x = x;
        config_.y = y;
        // The save is asked for on release only, so the moves of a drag do not each start one.
        if (msg == WM_BUTTON1UP) {
            dragging_ = false;
            WinSetCapture(HWND_DESKTOP, NULLHANDLE);
            settingsMayHaveChanged();
        }
    }
}

SIZEL Bar::barSize() const {
    // The height starts at 1, so it cannot be zero. Clocks of 100 by 60 and 80 by 90 give a bar of
    // 188 by 90, grip included.
    SIZEL s{kGripWidth, 1};
    for (const auto& c : config_.clocks) {
        s.cx += c.width;
        s.cy = std::max(s.cy, c.height);
    }
    return s;
}

// Clocks left to right after the grip, standing on the bar's bottom edge.
void Bar::layout() {
    // Surplus windows go from the end, so the clocks that stay keep their index.
    while (clocks_.size() > config_.clocks.size()) {
        destroyClockWindow(clocks_.back());
        clocks_.pop_back();
    }
    LONG x = kGripWidth;
    for (std::size_t i = 0; i < config_.clocks.size(); ++i) {
        const ClockConfig& c = config_.clocks[i];
        if (i < clocks_.size()) {
            WinSetWindowPos(clocks_[i].hwnd, NULLHANDLE, x, 0, c.width, c.height,
                            SWP_MOVE | SWP_SIZE);
        } else {
            ClockWindow w = createClockWindow(hwnd_, plugin_, c.settings, x, 0, c.width, c.height,
                                              static_cast<ULONG>(100 + i));
            if (!w.hwnd) {
                warn(QStringLiteral("barhost: cannot create clock %1").arg(i + 1));
            } else {
                // Before its first paint, which comes from the queue.
                pmx::setWindowTimeZone(w.hwnd, c.timeZone.toStdString());
                watchClock(w.hwnd);
                describeClock(w.hwnd);
            }
            // A clock that could not be created still gets its entry, with a null hwnd. This keeps
            // clocks_ and config_.clocks matched by index, and retarget passes over it.
            clocks_.push_back(w);
        }
        x += c.width;
    }
    SIZEL size = barSize();
    // Sets the size only; callers follow with placeOnScreen, because a docked or centred bar has
    // to move when its size changes.
    WinSetWindowPos(hwnd_, NULLHANDLE, 0, 0, size.cx, size.cy, SWP_SIZE);
    WinInvalidateRect(hwnd_, nullptr, FALSE);
}

void Bar::placeOnScreen() {
    SIZEL size = barSize();
    LONG sw = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG sh = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    LONG x = config_.hasPosition ? config_.x : (sw - size.cx) / 2;
    // Here y counts upwards from the bottom of the screen. With a screen 1080 high and a bar of
    // 60, the default y is 980, which leaves 40 free above the bar.
    LONG y = config_.hasPosition ? config_.y : sh - size.cy - 40;
    // A docked edge overrides the stored position but does not erase it, so a bar set back to
    // floating returns to where it was.
    switch (config_.edge) {
    case DockEdge::Top: x = 0, y = sh - size.cy; break;
    case DockEdge::Bottom: x = 0, y = 0; break;
    case DockEdge::Left: x = 0, y = sh - size.cy; break;
    case DockEdge::Right: x = sw - size.cx, y = sh - size.cy; break;
    case DockEdge::Floating: break;
    }
    WinSetWindowPos(hwnd_, NULLHANDLE, x, y, 0, 0, SWP_MOVE);
}

// The ticker repaints the clocks that exist, at the pace of what they show.
void Bar::retarget() {
    // Has to run again after layout adds or removes windows, since the ticker sends to the handles
    // it was last given.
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
    // Brings the live settings into config_ before the resize. Entries cut off here are gone:
    // raising the count again gives fresh clocks, not the old ones.
    config_ = currentConfig();
    config_.clocks.resize(static_cast<std::size_t>(count));
    layout();
    placeOnScreen();
    applyWindowHints(hwnd_, config_.edge, config_.alwaysOnTop);
    retarget();
    settingsMayHaveChanged();
}

void Bar::setClockSize(int index, LONG width, LONG height) {
    if (index < 0 || index >= static_cast<int>(config_.clocks.size())) return;
    // The same range that loadConfig accepts, so a size set here reads back without a warning.
    config_.clocks[index].width = std::clamp<LONG>(width, 1, kMaxClockSide);
    config_.clocks[index].height = std::clamp<LONG>(height, 1, kMaxClockSide);
    layout();
    placeOnScreen();
    applyWindowHints(hwnd_, config_.edge, config_.alwaysOnTop);
    settingsMayHaveChanged();
}

void Bar::setEdge(DockEdge edge) {
    config_.edge = edge;
    placeOnScreen();
    applyWindowHints(hwnd_, config_.edge, config_.alwaysOnTop);
    settingsMayHaveChanged();
}

void Bar::setClockZone(int index, const QString& zone) {
    if (index < 0 || index >= static_cast<int>(config_.clocks.size())) return;
    if (config_.clocks[index].timeZone == zone) return;
    const HWND clock = index < static_cast<int>(clocks_.size()) ? clocks_[index].hwnd : NULLHANDLE;
    // The window is asked first, and a zone it refuses leaves config_ as it was. Without a window
    // the zone is only stored.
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
    // error is written without a check, so callers must pass a real string.
    if (!autostart_) {
        *error = QStringLiteral("this bar does not know its own program file");
        return false;
    }
    return on ? enableAutostart(*autostart_, error) : disableAutostart(*autostart_, error);
}

void Bar::setAlwaysOnTop(bool onTop) {
    config_.alwaysOnTop = onTop;
    applyWindowHints(hwnd_, config_.edge, config_.alwaysOnTop);
    settingsMayHaveChanged();
}

} // namespace barhost
