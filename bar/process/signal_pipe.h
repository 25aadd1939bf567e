// Signals turned into bytes on a pipe, so that the PM loop handles them as
// ordinary messages (pmx::watchFd on readFd()).
#pragma once

#include <initializer_list>
#include <vector>

namespace barhost {

class SignalPipe {
  public:
    explicit SignalPipe(std::initializer_list<int> caught);
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // Catches one more signal; its default comes back when the pipe goes.
    void add(int sig);

    int readFd() const { return fds_[0]; }
    // The signals that arrived since the last call, in order.
    std::vector<int> take();

  private:
    int fds_[2] = {-1, -1};
    std::vector<int> signals_;
};

} // namespace barhost
