#include "bar_window.h"

#include "caption_layout.h"
#include "clock_caption.h"
#include "clock_description.h"
#include "close_request.h"
#include "host_dialog.h"
#include "memory_policy.h"
#include "monitors.h"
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

namespace barhost {

namespace {

constexpr const char* kBarClass = "BarHostBar";
constexpr ULONG kSaveTimer = 1;
constexpr LONG kGripDots = 15; // CLR_PALEGRAY

void warn(const QString& line) {
    QTextStream(stderr) << line << Qt::endl;
}

ClockFace faceOf(const ClockSettings& s) {
    return ClockFace{s.displayType, s.appearance};
}

// The clock class's own procedure: every clock window is of the one class.
PFNWP clockProc = nullptr;

// Clock repaints after the start before its free memory is given back.
constexpr int kTicksBeforeGivingBack = 4;

} // namespace

// The settings dialog tells a clock of every change with UM_REDRAW; the bar
// hears of it here and compares the settings shortly after. Nothing wakes the
// program for saving while the settings stay as they are.
MRESULT BarWindow::ClockWatchProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const HWND bar = WinQueryWindow(hwnd, QW_PARENT);
    if (msg == UM_REDRAW) WinPostMsg(bar, UM_BAR_CHANGED, MPVOID, MPVOID);
    // A dialog the clock opens for this command runs its own loop, which takes
    // this from the queue once the dialog is there.
    if (msg == WM_COMMAND) WinPostMsg(bar, UM_BAR_TITLE, MPFROMHWND(hwnd), MPVOID);
    if (msg == WM_CHAR) {
        auto* self = static_cast<BarWindow*>(WinQueryWindowPtr(bar, 0));
        if (self && self->clockKey(self->clockIndexOf(hwnd), mp1, mp2)) return MRFROMLONG(TRUE);
    }
    if (msg == WM_BUTTON1CLICK) {
        // The host's own use of a click that the plug-in leaves alone.
        auto* self = static_cast<BarWindow*>(WinQueryWindowPtr(bar, 0));
        if (self) self->toggleCalendar(self->clockIndexOf(hwnd));
    }
    MRESULT result =
        clockProc ? clockProc(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
    // What it shows in words changed with the picture (told only to a listening client).
    if (msg == UM_REDRAW2 || msg == UM_REDRAW) pmx::windowNameMayHaveChanged(hwnd);
    // Once the first ticks are past, the start's own memory (the first
    // pictures, which the clocks' images leave for memory the window system
    // shares) is free in the middle of the heap: it goes back then, once.
    static int ticksSinceStart = 0;
    if (msg == UM_REDRAW2 && ticksSinceStart < kTicksBeforeGivingBack &&
        ++ticksSinceStart == kTicksBeforeGivingBack)
        giveBackFreeMemory();
    if (msg == WM_PAINT) {
        auto* self = static_cast<BarWindow*>(WinQueryWindowPtr(bar, 0));
        if (self && !self->painted_ && self->ticker_) {
            self->painted_ = true;
            self->ticker_->logEvent("first-paint");
        }
    }
    return result;
}

void BarWindow::watchClock(HWND clock) {
    PFNWP previous = WinSubclassWindow(clock, ClockWatchProc);
    if (previous && previous != ClockWatchProc) clockProc = previous;
}

BarWindow::BarWindow(HAB hab, PluginClass plugin, QString configPath, BarConfig config)
    : hab_(hab), plugin_(std::move(plugin)), config_(std::move(config)),
      saves_(
          std::move(configPath), [this] { return currentConfig(); },
          windowSaveTimer(hab, hwnd_, kSaveTimer),
          [this] {
              retarget();
              giveBackFreeMemory();
          }) {
    placement_.setSettingsPath(saves_.path());
}

BarWindow::~BarWindow() {
    destroy();
}

MRESULT BarWindow::BarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        WinSetWindowPtr(hwnd, 0, PVOIDFROMMP(mp1));
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    auto* bar = static_cast<BarWindow*>(WinQueryWindowPtr(hwnd, 0));
    return bar ? bar->handle(msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

bool BarWindow::create(bool visible) {
    WinRegisterClass(hab_, kBarClass, BarWndProc, CS_SIZEREDRAW | CS_MOVENOTIFY, sizeof(void*));
    const SIZEL size = placement_.firstSize();
    hwnd_ = WinCreateWindow(HWND_DESKTOP, kBarClass, "BarHost", 0, 0, 0, size.cx, size.cy,
                            NULLHANDLE, HWND_TOP, 1, this, nullptr);
    if (!hwnd_) return false;
    WinSetWindowPtr(hwnd_, 0, this);
    placement_.setWindow(hwnd_);
    setWindowIcon(hwnd_, icon_);
    closeMeansWmClose(hwnd_);
    pmx::watchScreenScale(hwnd_, UM_BAR_SCALE);
    watchMonitors(hwnd_, UM_BAR_MONITORS);
    placement_.noteFloatingOnly();
    placement_.rearrange(); // typed and placed before it is first shown
    if (visible) {
        WinShowWindow(hwnd_, TRUE);
        placement_.applyHints(); // the strut, on the native window that is now shown
    }
    ticker_ = std::make_unique<ClockTicker>(hwnd_, UM_BAR_TICK);
    retarget();
    process_.watchSignals(hwnd_, UM_BAR_SIGNAL);
    saves_.changed(); // new clocks take the plug-in's defaults at creation
    return true;
}

void BarWindow::destroy() {
    if (!hwnd_) return;
    saves_.cancel();
    saves_.saveIfChanged();
    process_.stopWatching();
    watchMonitors(hwnd_, 0);
    if (opens_.fd() >= 0) pmx::unwatchFd(opens_.fd());
    calendar_.close();
    ticker_.reset();
    for (std::size_t i = 0; i < clocks_.size(); ++i)
        config_.clocks[i].settings = destroyClockWindow(clocks_[i]);
    clocks_.clear();
    WinDestroyWindow(hwnd_);
    hwnd_ = NULLHANDLE;
}

BarConfig BarWindow::currentConfig() {
    BarConfig c = config_;
    for (std::size_t i = 0; i < clocks_.size() && i < c.clocks.size(); ++i)
        c.clocks[i].settings = clockSettings(clocks_[i]);
    return c;
}

void BarWindow::endMessageLoop() {
    WinPostMsg(hwnd_, WM_QUIT, MPVOID, MPVOID);
}

MRESULT BarWindow::handle(ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND: command(SHORT1FROMMP(mp1)); return MRFROMLONG(0);
    case WM_PAINT: paint(); return MRFROMLONG(0);
    case WM_MOVE:
        if (placement_.followSystemMove()) saves_.changed();
        return MRFROMLONG(0);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) != kSaveTimer) break;
        saves_.settle();
        return MRFROMLONG(0);
    case UM_BAR_CHANGED: // perhaps new colours: the captions take them
        saves_.changed();
        if (!geometry().captions.empty()) WinInvalidateRect(hwnd_, nullptr, FALSE);
        return MRFROMLONG(0);
    case UM_BAR_TITLE: titleClockDialog(HWNDFROMMP(mp1)); return MRFROMLONG(0);
    case UM_BAR_SCALE: placement_.scaleChanged(); return MRFROMLONG(0);
    case UM_BAR_MONITORS: placement_.monitorsChanged(); return MRFROMLONG(0);
    case UM_BAR_TICK:
        if (ticker_) ticker_->onTimerMessage();
        calendar_.keepToday();
        return MRFROMLONG(0);
    case UM_BAR_SIGNAL: process_.signalsArrived(); return MRFROMLONG(0);
    case UM_BAR_OPEN: answerOpen(); return MRFROMLONG(0);
    case WM_CHAR:
        if (clockKey(-1, mp1, mp2)) return MRFROMLONG(TRUE);
        break;
    case UM_BAR_INPUT:
        if (input_) input_();
        return MRFROMLONG(0);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
        if (placement_.grip(msg, mp1)) saves_.changed();
        return MRFROMLONG(TRUE);
    case WM_CLOSE: process_.requestQuit(); return MRFROMLONG(0);
    case WM_CONTROL:
        if (calendar_.control(mp1, mp2)) return MRFROMLONG(0);
        break;
    default: break;
    }
    return WinDefWindowProc(hwnd_, msg, mp1, mp2);
}

void BarWindow::command(USHORT id) {
    if (id == HOSTCMD_EXIT) {
        process_.requestQuit();
    } else if (id == HOSTCMD_SETTINGS && !inDialog_) {
        inDialog_ = true; // a second request while it is open is ignored
        runHostDialog(hwnd_, NULLHANDLE, this);
        inDialog_ = false;
        saves_.saveIfChanged();
    }
}

int BarWindow::clockIndexOf(HWND clock) const {
    for (std::size_t i = 0; i < clocks_.size(); ++i)
        if (clocks_[i].hwnd == clock) return static_cast<int>(i);
    return -1;
}

void BarWindow::toggleCalendar(int index) {
    if (index < 0 || index >= static_cast<int>(clocks_.size()) || !clocks_[index].hwnd) return;
    // The clock with its caption, on the desktop: the calendar goes beside both.
    const BarGeometry& g = placement_.geometry();
    RECTL clock = g.clocks.at(index);
    if (index < static_cast<int>(g.captions.size())) {
        const RECTL& c = g.captions[index];
        if (c.xLeft < c.xRight && c.yBottom < c.yTop)
            clock = RECTL{std::min(clock.xLeft, c.xLeft), std::min(clock.yBottom, c.yBottom),
                          std::max(clock.xRight, c.xRight), std::max(clock.yTop, c.yTop)};
    }
    WinMapWindowPoints(hwnd_, HWND_DESKTOP, reinterpret_cast<POINTL*>(&clock), 2);
    const ClockCalendar::Place place{clock, placement_.shownMonitor().area, config_.edge};
    calendar_.toggle(hwnd_, index, place, config_.clocks[index].timeZone.toStdString());
}

// The whole bar in its own colour, so that what no clock covers (around a
// thinner clock, the gaps) is the bar's and not whatever lay there before.
void BarWindow::paint() {
    RECTL r{0, 0, 0, 0};
    HPS hps = WinBeginPaint(hwnd_, NULLHANDLE, &r);
    const BarGeometry& g = placement_.geometry();
    RECTL all{0, 0, g.size.cx, g.size.cy};
    WinFillRect(hps, &all, kBarColor);
    for (RECTL dot : g.dots)
        WinFillRect(hps, &dot, kGripDots);
    paintCaptions(hps);
    WinEndPaint(hps);
}

// Each caption in its clock's colours, as the clock shows them now; colours
// that are no colour of the table (a hand-edited file) give the bar's own.
void BarWindow::paintCaptions(HPS hps) {
    const BarGeometry& g = placement_.geometry();
    for (std::size_t i = 0; i < g.captions.size() && i < config_.clocks.size(); ++i) {
        RECTL r = g.captions[i];
        if (r.xLeft >= r.xRight) continue;
        const ClockSettings s = i < clocks_.size() && clocks_[i].hwnd ? clockSettings(clocks_[i])
                                                                      : config_.clocks[i].settings;
        const QByteArray text = clockCaption(config_.clocks[i]).toUtf8();
        const ULONG how = DT_CENTER | DT_VCENTER | DT_ERASERECT;
        if (WinDrawText(hps, -1, text.constData(), &r, s.foreColor, s.backColor, how) == 0 &&
            !text.isEmpty())
            WinDrawText(hps, -1, text.constData(), &r, kGripDots, kBarColor, how);
    }
}

void BarWindow::captionsChanged(const std::vector<bool>& before) {
    if (captionedClocks(config_) != before)
        placement_.rearrange();
    else
        WinInvalidateRect(hwnd_, nullptr, FALSE);
}

// The clock's own dialog says which clock it edits: "Clock 2 — Tokyo". The
// dialog is the top window owned by the clock that has the focus or is active.
void BarWindow::titleClockDialog(HWND clock) {
    std::size_t index = 0;
    while (index < clocks_.size() && clocks_[index].hwnd != clock)
        ++index;
    if (index >= clocks_.size() || !clock) return;
    for (HWND w : {WinQueryFocus(HWND_DESKTOP), WinQueryActiveWindow(HWND_DESKTOP)}) {
        while (w && WinQueryWindow(w, QW_PARENT) && WinQueryWindow(w, QW_PARENT) != HWND_DESKTOP &&
               WinQueryWindow(w, QW_OWNER) != clock)
            w = WinQueryWindow(w, QW_PARENT);
        if (!w || WinQueryWindow(w, QW_OWNER) != clock) continue;
        const QString title = clockTitle(static_cast<int>(index), config_.clocks[index]);
        WinSetWindowText(w, title.toUtf8().constData());
        return;
    }
}

void BarWindow::dropClocksPast(std::size_t count) {
    if (calendar_.clockIndex() >= static_cast<int>(count)) calendar_.close();
    while (clocks_.size() > count) {
        destroyClockWindow(clocks_.back());
        clocks_.pop_back();
    }
}

void BarWindow::fitClocks(const BarGeometry& geometry) {
    for (std::size_t i = 0; i < config_.clocks.size(); ++i) {
        const RECTL& r = geometry.clocks[i];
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
}

// The ticker repaints the clocks that exist, at the pace of what they show.
void BarWindow::retarget() {
    if (!ticker_) return;
    std::vector<ClockTicker::Target> targets;
    for (std::size_t i = 0; i < clocks_.size(); ++i)
        if (clocks_[i].hwnd)
            targets.push_back({clocks_[i].hwnd, faceOf(clockSettings(clocks_[i])),
                               config_.clocks[i].timeZone.toStdString()});
    ticker_->setTargets(std::move(targets));
}

void BarWindow::setClockCount(int count) {
    config_ = currentConfig(); // a clock taken away is kept as it shows now
    setShownClockCount(config_, count);
    placement_.rearrange();
    retarget();
    saves_.changed();
}

void BarWindow::setClockSize(int index, LONG width, LONG height) {
    if (index < 0 || index >= static_cast<int>(config_.clocks.size())) return;
    config_.clocks[index].width = std::clamp<LONG>(width, 1, kMaxClockSide);
    config_.clocks[index].height = std::clamp<LONG>(height, 1, kMaxClockSide);
    placement_.rearrange();
    saves_.changed();
}

void BarWindow::setEdge(DockEdge edge) {
    config_.edge = edge;
    placement_.noteFloatingOnly();
    placement_.rearrange(); // a side stacks the clocks, the others line them up
    saves_.changed();
}

void BarWindow::setClockZone(int index, const QString& zone) {
    if (index < 0 || index >= static_cast<int>(config_.clocks.size())) return;
    if (config_.clocks[index].timeZone == zone) return;
    const HWND clock = index < static_cast<int>(clocks_.size()) ? clocks_[index].hwnd : NULLHANDLE;
    if (clock && !pmx::setWindowTimeZone(clock, zone.toStdString())) return;
    const std::vector<bool> captioned = captionedClocks(config_);
    config_.clocks[index].timeZone = zone;
    if (clock) WinSendMsg(clock, UM_REDRAW2, MPVOID, MPVOID); // the new zone shows at once
    captionsChanged(captioned);                               // its city, when it has no label
    retarget();
    saves_.changed();
}

void BarWindow::setClockLabel(int index, const QString& label) {
    if (index < 0 || index >= static_cast<int>(config_.clocks.size())) return;
    const QString text = label.simplified().left(kMaxLabelLength);
    if (config_.clocks[index].label == text) return;
    const std::vector<bool> captioned = captionedClocks(config_);
    config_.clocks[index].label = text;
    captionsChanged(captioned);
    saves_.changed();
}

bool BarWindow::startsWithSession() {
    return autostart_ && autostartState(*autostart_) == AutostartState::On;
}

bool BarWindow::setStartsWithSession(bool on, QString* error) {
    if (!autostart_) {
        *error = QStringLiteral("this bar does not know its own program file");
        return false;
    }
    return on ? enableAutostart(*autostart_, error) : disableAutostart(*autostart_, error);
}

std::vector<MonitorChoice> BarWindow::monitors() {
    std::vector<MonitorChoice> out;
    for (const Monitor& m : currentMonitors())
        out.push_back(MonitorChoice{m.name, m.area.xRight - m.area.xLeft,
                                    m.area.yTop - m.area.yBottom, m.primary});
    return out;
}

void BarWindow::setMonitor(const QString& name) {
    if (config_.monitor == name) return;
    config_.monitor = name;
    config_.hasPosition = false; // a floating bar starts anew on its new monitor
    placement_.rearrange();
    saves_.changed();
}

void BarWindow::setAlign(BarAlign align) {
    config_.align = align;
    placement_.rearrange();
    saves_.changed();
}

void BarWindow::setSpan(bool span) {
    config_.span = span;
    placement_.rearrange();
    saves_.changed();
}

void BarWindow::setAlwaysOnTop(bool onTop) {
    config_.alwaysOnTop = onTop;
    placement_.applyHints();
    saves_.changed();
}

} // namespace barhost
