// The wait on the watched fds, as one epoll instance that keeps them between
// waits. poll() would hand the kernel every fd again at every wait, which
// looks up each one's file and queues a waiter on it and takes it off again
// when one wakes: an idle bar does that once a second for all of them. With
// the set kept in the kernel, a wait costs the same however many fds are
// watched. Where the kernel will not take an fd (a regular file), the wait
// falls back to poll() for all of them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pm {

class FdPollSet {
  public:
    FdPollSet() = default;
    FdPollSet(const FdPollSet&) = delete;
    FdPollSet& operator=(const FdPollSet&) = delete;
    ~FdPollSet();

    // The fds to wait on changed (one watched anew, given up, or watched
    // again after its number was reused): the next wait hands the set over again.
    void changed() { ++changes_; }
    // Waits up to timeoutMs (-1: no limit) until one of `fds` is readable
    // (or closed, or broken); the readable ones go to `ready`. -1 when the
    // wait failed (a signal), else how many are in `ready`.
    int wait(std::span<const int> fds, int timeoutMs, std::vector<int>& ready);

  private:
    bool bringUpToDate(std::span<const int> fds);
    int pollAll(std::span<const int> fds, int timeoutMs, std::vector<int>& ready);

    int epoll_ = -1;
    std::uint64_t changes_ = 1;    // moves with every change of the watches
    std::uint64_t handedOver_ = 0; // the value of changes_ the kernel's set stands for
    std::vector<int> registered_;  // the fds in the kernel's set
    bool pollInstead_ = false;     // the kernel refused one of them
};

} // namespace pm
