/*
 * Switches the terminal to the bar's screen and back. enterTerminalMode() keeps the old settings
 * in `saved`, sets `active` and hooks the exits; leaveTerminalMode() undoes it once, whichever of
 * the caller, atexit or a signal comes first. `saved` is valid only while `active` is set.
 */
#include "terminal_mode.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace barhost {

namespace {

termios saved{};
volatile sig_atomic_t active = 0;

constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[2J";
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

void writeAll(const char* s, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, s, n);
        // A short write goes on with the rest; an error gives up, since the way out must not hang
        // here.
        if (w <= 0) return;
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

void onFatalSignal(int sig) {
    leaveTerminalMode();
    // With the default back, the raised signal ends the process and its parent sees the real
    // cause.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

void restoreAtExit() {
    leaveTerminalMode();
}

} // namespace

bool enterTerminalMode() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    termios raw = saved;
    // Keys one at a time without echo; Ctrl+C still raises SIGINT, which quits cleanly.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // Both zero: read() returns at once, with 0 bytes when no key waits.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    active = 1;
    static bool hooked = false;
    // The hooks outlast leaving, so entering again must not add them twice.
    if (!hooked) {
        hooked = true;
        std::atexit(restoreAtExit);
        for (int sig : {SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE})
            std::signal(sig, onFatalSignal);
    }
    writeAll(kEnter, sizeof kEnter - 1);
    return true;
}

void leaveTerminalMode() {
    if (!active) return;
    active = 0;
    writeAll(kLeave, sizeof kLeave - 1);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void terminalSize(int* cols, int* rows) {
    winsize ws{};
    // A terminal may report 0 columns or rows; then both values fall back together.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        *cols = ws.ws_col;
        *rows = ws.ws_row;
    } else {
        *cols = 80;
        *rows = 24;
    }
}

} // namespace barhost
