// The bar's keyboard reach: a clock of the bar has the keyboard once the user
// asked for it (`barhost --open bar`, a click where the window manager gives
// the focus on a click); the window manager never gives it on its own.
#include "bar_window.h"

#include "clock_contract/clock_block.h"
#include "clock_contract/host_commands.h"
#include "pm/pmwin.h"
#include "pm/pmx_fd_watch.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_wayland.h"

namespace barhost {

namespace {

constexpr ULONG kKeyboardMenu = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD;

} // namespace

bool BarWindow::clockKey(int index, MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY) || (flags & (KC_CTRL | KC_ALT)))
        return false;
    const int count = static_cast<int>(clocks_.size());
    if (count == 0) return false;
    const int at = index < 0 ? 0 : index;
    switch (SHORT2FROMMP(mp2)) {
    case VK_LEFT:
    case VK_UP: focusClock((at + count - 1) % count); return true;
    case VK_RIGHT:
    case VK_DOWN: focusClock((at + 1) % count); return true;
    case VK_F10:
        if (!(flags & KC_SHIFT)) return false;
        showClockMenu(at);
        return true;
    default: return false;
    }
}

// The clock with the keyboard says which it is: its tooltip (its zone and
// date) shows under it, and a screen reader hears of the focus.
void BarWindow::focusClock(int index) {
    if (index < 0 || index >= static_cast<int>(clocks_.size()) || !clocks_[index].hwnd) return;
    WinSetFocus(HWND_DESKTOP, clocks_[index].hwnd);
    pmx::showWindowToolTip(clocks_[index].hwnd);
}

// The clock's own menu, as a right click shows it, at the clock rather than
// wherever the pointer is; the clock's procedure takes its commands.
void BarWindow::showClockMenu(int index) {
    const ClockWindow& c = clocks_[index];
    const auto* block = static_cast<const ClockData*>(WinQueryWindowPtr(c.hwnd, 0));
    if (!block || !block->hwndMenu) return;
    RECTL r{};
    WinQueryWindowRect(c.hwnd, &r);
    WinPopupMenu(c.hwnd, c.hwnd, block->hwndMenu, r.xRight / 2, r.yTop / 2, 0, kKeyboardMenu);
}

bool BarWindow::listenForOpen(const QString& lockPath, QString* reason) {
    std::string why;
    if (!opens_.listen(lockPath.toStdString(), &why)) {
        *reason = QString::fromStdString(why);
        return false;
    }
    pmx::watchFd(opens_.fd(), hwnd_, UM_BAR_OPEN);
    return true;
}

void BarWindow::answerOpen() {
    while (auto call = opens_.take()) {
        const auto request = parseOpenRequest(QString::fromStdString(call->text));
        const QString problem =
            request ? open(*request) : QStringLiteral("barhost: the bar cannot open that");
        OpenListener::answer(*call, problem.isEmpty() ? "ok" : problem.toStdString());
    }
}

QString BarWindow::open(const OpenRequest& request) {
    // The bar's dialog takes every input of the bar until it is closed.
    if (inDialog_)
        return QStringLiteral("barhost: the bar's settings dialog is open; close it first");
    const int count = static_cast<int>(clocks_.size());
    const int index = request.clock - 1;
    if (request.target != OpenTarget::Bar && (index >= count || !clocks_[index].hwnd))
        return QStringLiteral("barhost: the bar shows %1 clock%2; there is no clock %3")
            .arg(count)
            .arg(count == 1 ? "" : "s")
            .arg(request.clock);
    switch (request.target) {
    case OpenTarget::Bar:
        if (pmx::onLayerSurface(hwnd_))
            pmx::takeLayerKeyboard(hwnd_);
        else
            pmx::takeKeyboardFocus(hwnd_);
        focusClock(0);
        break;
    case OpenTarget::Clock:
        // From the queue, as the menu's item: the dialog's loop runs after the answer.
        WinPostMsg(clocks_[index].hwnd, WM_COMMAND, MPFROMSHORT(CLOCKCMD_SETTINGS),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        break;
    case OpenTarget::Calendar:
        if (calendar_.clockIndex() != index) toggleCalendar(index);
        break;
    }
    return QString();
}

} // namespace barhost
