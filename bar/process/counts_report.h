// The PM layer's handle counts, written to a file on request (--counts-file
// and SIGUSR1): a soak test reads them from a running bar to see that what a
// dialog or a clock takes is given back. Nothing is opened or caught without
// the option.
#pragma once

#include "pm/pmx_handle_counts.h"

#include <cstdint>
#include <string>

namespace barhost {

// One line: "counts <n> windows <w> ps <p> memory <m> modules <d> timers <t> queued <q>",
// n being 1 for the first answer, 2 for the next...
std::string countsLine(std::uint64_t answer, const pmx::HandleCounts& counts);

class CountsReport {
  public:
    CountsReport() = default;
    ~CountsReport();
    CountsReport(const CountsReport&) = delete;
    CountsReport& operator=(const CountsReport&) = delete;

    // Opens `path` to append to (the user's own file, with the user's rights);
    // false with the system's reason when it cannot.
    bool open(const char* path, std::string* reason);
    // Appends the next line with one write, so that a reader never sees half
    // of it; false when the write failed.
    bool write(const pmx::HandleCounts& counts);

  private:
    int fd_ = -1;
    std::uint64_t answers_ = 0;
};

} // namespace barhost
