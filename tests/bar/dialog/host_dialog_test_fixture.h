// The bar's dialog, made from the program's own template, on a real bar of
// the real plug-in's clocks: opened, read item by item, closed at the end.
#pragma once

#include "bar_fixture.h"

#include "host_dialog.h"
#include "host_ids.h"

#include "pm/pmwin.h"

#include <gtest/gtest.h>

#include <string>

namespace bartest {

class HostDialogTest : public BarFixture {
  protected:
    void open() {
        dlg_ = WinLoadDlg(HWND_DESKTOP, bar_->hwnd(), barhost::HostDlgProc, NULLHANDLE,
                          ID_HOST_DIALOG, bar_.get());
        ASSERT_NE(dlg_, NULLHANDLE);
    }
    void TearDown() override {
        if (dlg_) WinDestroyWindow(dlg_);
        BarFixture::TearDown();
    }
    std::string text(USHORT id) const {
        char buffer[256] = {};
        WinQueryDlgItemText(dlg_, id, sizeof buffer, buffer);
        return buffer;
    }
    std::string listItem(USHORT id, SHORT index) const {
        char buffer[64] = {};
        WinSendDlgItemMsg(dlg_, id, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof buffer),
                          MPFROMP(buffer));
        return buffer;
    }
    HWND dlg_ = NULLHANDLE;
};

} // namespace bartest
