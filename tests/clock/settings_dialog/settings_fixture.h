// A settings dialog made from the module's template, editing a block whose
// clock window is a recording stand-in that counts the repaint requests.
#pragma once

#include "clock_contract/clock_block.h"
#include "clock_contract/host_commands.h"
#include "module_under_test.h"
#include "pm/pm.h"
#include "support/clock_printers.h"
#include "support/pm_session.h"

#include <string>

namespace segtest {

inline constexpr ClockSettings kDefaults = {1, 15, -1, 100, 1, 1, 0x3F};

class SettingsFixture : public pmtest::PmTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the dialog without a modal loop (WinLoadDlg): the test drives it.
    void open(const ClockSettings& settings = kDefaults);
    void close();

    // Dispatches what is queued; the number of UM_REDRAW that reached the clock.
    int drainRedraws();

    HWND item(ULONG id) const { return WinWindowFromID(dlg_, id); }
    LONG selection(ULONG idList) const;
    std::string text(ULONG id) const;
    LONG arm() const;
    bool checked(ULONG id) const;
    void typeScale(const char* text) { WinSetDlgItemText(dlg_, 1022, text); }

    HWND clock_ = NULLHANDLE; // stands in for the clock window: records what it gets
    HWND dlg_ = NULLHANDLE;
    ClockData block_{};
};

} // namespace segtest

// Found by argument lookup: ClockSettings lives in the global namespace.
bool operator==(const ClockSettings& a, const ClockSettings& b);
