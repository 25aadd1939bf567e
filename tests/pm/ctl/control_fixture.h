// A visible recording window that owns and parents the controls under test, and
// the notifications (WM_CONTROL, WM_COMMAND) it received, in order.
#pragma once

#include "pm/pm.h"
#include "pm/pmx_qt.h"
#include "support/message_log.h"
#include "support/pm_session.h"

#include <QWidget>
#include <ostream>
#include <vector>

namespace ctltest {

struct Note {
    ULONG msg;   // WM_CONTROL or WM_COMMAND
    USHORT id;   // SHORT1FROMMP(mp1)
    USHORT code; // SHORT2FROMMP(mp1)
    LONG mp2;    // LONGFROMMP(mp2)
    bool operator==(const Note&) const = default;
};
void PrintTo(const Note& n, std::ostream* os);

Note control(USHORT id, USHORT code, LONG mp2);
Note command(USHORT id, USHORT source, BOOL pointer);

class ControlsTest : public pmtest::PmTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A visible child of the owner, placed behind its earlier siblings (dialog order).
    HWND create(PCSZ cls, PCSZ text, ULONG style, ULONG id, const void* ctlData = nullptr,
                LONG x = 10, LONG y = 10, LONG cx = 120, LONG cy = 24);
    // The notifications the owner got since the last call (focus codes of entry
    // fields and sliders only when asked for).
    std::vector<Note> notes(bool withFocus = false);
    // The first widget of type W inside the control's window.
    template <class W> W* widget(HWND hwnd) {
        QWidget* window = pmx::windowWidget(hwnd);
        return window ? window->findChild<W*>() : nullptr;
    }

    HWND owner_ = NULLHANDLE;
};

} // namespace ctltest
