/*
 * Shows the bar as text and runs the message loop until a quit. draw is the one path for the
 * picture: it composes the windows' images, scales them to the cells and writes the rows. Ticks
 * redraw over the old picture; the start, a resize or a continue clears the screen first. Keys
 * arrive through the watched stdin as UM_BAR_INPUT.
 */
#include "terminal_view.h"

#include "half_blocks.h"
#include "terminal_mode.h"

#include "clock_contract/host_commands.h"
#include "pm/pmwin.h"
#include "pm/pmx_fd_watch.h"
#include "pm/pmx_qt.h"

#include <QPainter>

#include <csignal>
#include <string>
#include <unistd.h>

namespace barhost {

namespace {

void writeAll(const std::string& s) {
    const char* p = s.data();
    std::size_t n = s.size();
    // Goes on after a short write from where it ended; an error drops the rest of the frame.
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

QImage composeBar(const BarWindow& bar) {
    std::vector<QImage> images;
    int width = 0, height = 0;
    for (const auto& c : bar.clocks()) {
        if (!c.hwnd) continue;
        images.push_back(pmx::windowImage(c.hwnd));
        width += images.back().width();
        height = std::max(height, images.back().height());
    }
    QImage out(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    int x = 0;
    for (const auto& img : images) {
        // Aligned at the bottom: beside a 40-pixel clock a 30-pixel one starts at y = 10.
        p.drawImage(x, height - img.height(), img);
        x += img.width();
    }
    return out;
}

void draw(const BarWindow& bar, bool clear) {
    int cols = 0, rows = 0;
    terminalSize(&cols, &rows);
    QImage img = composeBar(bar);
    QSize fit = fitToCells(img.size(), cols, rows);
    if (fit.isEmpty()) return;
    QImage scaled = img.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::string out = clear ? "\x1b[2J" : "";
    // Each line is placed by its own cursor address, counted from 1, so no newline is sent that
    // could scroll the screen.
    int row = 1;
    for (const std::string& line : encodeHalfBlocks(scaled))
        out += "\x1b[" + std::to_string(row++) + ";1H" + line;
    writeAll(out);
}

bool quitKey(int fd) {
    char buf[64];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) return true; // the terminal is gone
    // 3 is the byte of Ctrl+C. A failed read gives n = -1, skips the loop and does not quit.
    for (ssize_t i = 0; i < n; ++i)
        if (buf[i] == 'q' || buf[i] == 'Q' || buf[i] == 3) return true;
    return false;
}

// Ctrl+Z: the terminal goes back to the shell as it was (main screen, cursor,
// line editing) before the program stops; when it is continued the bar takes
// the terminal again and draws itself whole over whatever the shell left.
void stopHere(BarWindow& bar) {
    leaveTerminalMode();
    struct sigaction stop {
    }, ours{};
    // raise stops the process only under the default action, so the bar's own handler is set aside
    // in `ours` and put back after.
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &ours);
    ::raise(SIGTSTP); // returns when continued
    ::sigaction(SIGTSTP, &ours, nullptr);
    if (!enterTerminalMode()) {
        bar.process().requestQuit(); // no terminal to come back to
        return;
    }
    draw(bar, true);
}

} // namespace

int runTerminalView(BarWindow& bar, HAB hab) {
    if (!enterTerminalMode()) return 1;
    BarProcess& process = bar.process();
    process.onSignal(SIGWINCH, [&bar] { draw(bar, true); });
    process.onSignal(SIGTSTP, [&bar] { stopHere(bar); });
    process.onSignal(SIGCONT, [&bar] { draw(bar, true); });
    bar.ticker()->setAfterTick([&bar] { draw(bar, false); });
    bar.onInput([&process] {
        if (quitKey(STDIN_FILENO)) process.requestQuit();
    });
    pmx::watchFd(STDIN_FILENO, bar.hwnd(), UM_BAR_INPUT);
    // The windows are told to repaint before the first draw, which copies their images.
    for (const auto& c : bar.clocks())
        if (c.hwnd) WinSendMsg(c.hwnd, UM_REDRAW2, MPVOID, MPVOID);
    draw(bar, true);
    QMSG qmsg{};
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
    pmx::unwatchFd(STDIN_FILENO);
    // The callbacks are dropped before the terminal is given back, so a late tick cannot draw on
    // the shell's screen.
    bar.onInput(nullptr);
    bar.ticker()->setAfterTick(nullptr);
    leaveTerminalMode();
    return 0;
}

} // namespace barhost
