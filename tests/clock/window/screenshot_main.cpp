// Writes a picture of a clock window with its settings dialog open beside it,
// for the documentation: plugin_screenshot OUTPUT.png
#include "clock_fixture.h"
#include "module_under_test.h"

#include "clock_contract/host_commands.h"
#include "pm/pm.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/pm_session.h"
#include "support/run_later.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace {

QImage beside(const QImage& left, const QImage& right) {
    const int gap = 24;
    QImage out(left.width() + gap + right.width(), std::max(left.height(), right.height()),
               QImage::Format_RGB32);
    out.fill(QColor(0x30, 0x30, 0x38));
    QPainter p(&out);
    p.drawImage(0, (out.height() - left.height()) / 2, left);
    p.drawImage(left.width() + gap, 0, right);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const DATETIME at = {21, 47, 35, 0, 17, 5, 2024, 0, 5};
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(at, 123456789));
    const HAB hab = pmtest::initPm();
    segtest::registerClockClass();
    ClockData* block = segtest::newBlock();
    block->settings = {1, -1, 4, 100, 2, 2, 0x3F};
    const HWND clock = WinCreateWindow(HWND_DESKTOP, segtest::kClockClass, "", WS_VISIBLE, 40, 400,
                                       520, 72, NULLHANDLE, HWND_TOP, 1, block, nullptr);
    if (clock == NULLHANDLE) return 1;
    bool saved = false;
    // The menu's command first: the dialog opens when it is dispatched, and
    // the picture is taken from inside its loop once everything has painted.
    WinPostMsg(clock, WM_COMMAND, MPFROMSHORT(1002), MPVOID);
    pmtest::runLater([&] {
        pmtest::runAfter(200, [&] {
            const HWND dlg = segtest::findSettingsDialog();
            if (dlg == NULLHANDLE) return;
            WinSendMsg(clock, UM_REDRAW2, MPVOID, MPVOID);
            saved = beside(pmx::grabWindow(clock), pmx::grabWindow(dlg)).save(argv[1]);
            WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(1003), MPVOID);
        });
    });
    pmx::drainQueue(hab);
    pmx::drainQueue(hab);
    WinDestroyWindow(clock);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", argv[1]);
    return saved ? 0 : 1;
}
