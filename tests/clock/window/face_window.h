// A window of a test class with a ClockData block in window word 0 and a
// recording surface, on the null driver; the clock fixed at a given reading.
#pragma once

#include "clock_contract/clock_block.h"
#include "pm/pm.h"
#include "pm/pmx_surface.h"

#include <vector>

namespace facetest {

DATETIME At(int y, int mo, int d, int h, int mi, int s, int hundredths = 0);
// Fixes the clock (DosGetDateTime and the millisecond count) for this program.
void FixClock(const DATETIME& dt, ULONG ms = 0);

class FaceWindow {
  public:
    FaceWindow(LONG cx, LONG cy, const ClockSettings& settings,
               pmx::SurfaceKind kind = pmx::SurfaceKind::Recording);
    ~FaceWindow();
    FaceWindow(const FaceWindow&) = delete;
    FaceWindow& operator=(const FaceWindow&) = delete;

    // Paints through a fresh PS and returns what the surface recorded.
    std::vector<pmx::RecordedFill> Paint();
    HWND hwnd() const { return hwnd_; }
    ClockData& block() { return block_; }

  private:
    ClockData block_;
    HWND hwnd_ = NULLHANDLE;
};

} // namespace facetest
