/*
 * Forks an Xvfb child, blocks on a pipe until it writes the display number it picked, then exports
 * that to the environment, with `server` keeping the child's id for repeat calls and the exit
 * handler.
 */
#include "support/own_xvfb.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pmtest {

namespace {

pid_t server = -1;

void stopServer() {
    // Without this guard, kill(-1) would signal every process we are permitted to signal.
    if (server <= 0) return;
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    server = -1;
}

} // namespace

bool startOwnXvfb(std::string* why, const char* withoutExtension) {
    if (server > 0) return true;
    int told[2];
    if (::pipe(told) != 0) {
        *why = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // Taken before the fork: if the parent dies before prctl takes effect, no signal comes, so the
    // child compares ids and exits.
    const pid_t parent = ::getpid();
    server = ::fork();
    if (server == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        ::close(told[0]);
        const std::string fd = std::to_string(told[1]);
        if (withoutExtension)
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                     "-screen", "0", "800x600x24", "-extension", withoutExtension,
                     static_cast<char*>(nullptr));
        else
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                     "-screen", "0", "800x600x24", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(told[1]);
    // Our write end is closed, so a failed exec gives end of file and an empty number; "99\n"
    // gives DISPLAY ":99".
    std::string number;
    char c = 0;
    while (::read(told[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(told[0]);
    if (server < 0 || number.empty()) {
        *why = "Xvfb did not start";
        stopServer();
        return false;
    }
    std::atexit(stopServer);
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

} // namespace pmtest
