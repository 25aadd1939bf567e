/*
 * Carries signals out of the handler into ordinary code. onSignal() writes the signal's number as
 * one byte, and take() later reads the bytes back as ints. A handler gets no object, so both sides
 * meet in the global writeEnd, which serves one SignalPipe at a time.
 */
#include "signal_pipe.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace barhost {

namespace {

volatile sig_atomic_t writeEnd = -1;

void onSignal(int sig) {
    // write() may change errno under the code the signal interrupted.
    int saved = errno;
    unsigned char byte = static_cast<unsigned char>(sig);
    if (writeEnd >= 0) {
        [[maybe_unused]] ssize_t n = ::write(writeEnd, &byte, 1);
    }
    errno = saved;
}

void catchInto(int sig) {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

} // namespace

SignalPipe::SignalPipe(std::initializer_list<int> caught) : signals_(caught) {
    // Non-blocking, so take() ends at an empty pipe and the handler never hangs on a full one. On
    // failure nothing is caught and add() does nothing.
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd = fds_[1];
    for (int s : signals_)
        catchInto(s);
}

void SignalPipe::add(int sig) {
    if (fds_[0] < 0) return;
    signals_.push_back(sig);
    catchInto(sig);
}

SignalPipe::~SignalPipe() {
    // Handlers go before the descriptors close, so none writes into a closed or reused one.
    for (int s : signals_)
        std::signal(s, SIG_DFL);
    writeEnd = -1;
    for (int fd : fds_)
        if (fd >= 0) ::close(fd);
}

std::vector<int> SignalPipe::take() {
    std::vector<int> out;
    unsigned char buf[64];
    ssize_t n;
    while ((n = ::read(fds_[0], buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            out.push_back(buf[i]);
    return out;
}

} // namespace barhost
