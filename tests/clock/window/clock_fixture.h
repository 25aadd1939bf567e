// A clock window inside a recording parent, made as a host makes it.
#pragma once

#include "module_under_test.h"

#include "pm/pm.h"
#include "support/pm_session.h"

#include <vector>

namespace segtest {

class ClockFixture : public pmtest::PmTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A clock window of the module's class in `parent_`, taking `block`.
    HWND createClock(ClockData* block, LONG cx = 380, LONG cy = 64);
    // Takes every posted WM_COMMAND out of the queue without dispatching it.
    std::vector<QMSG> takePostedCommands();

    HWND parent_ = NULLHANDLE;
    HWND clock_ = NULLHANDLE;
    ClockData* block_ = nullptr;
};

// The settings dialog now on the desktop (id 1000, "Barhost Clock"), if any.
HWND findSettingsDialog();

} // namespace segtest
