/*
 * Opens a recording window, creates controls inside it and turns the messages it got into notes
 * that tests can compare. SetUp limits the log to the owner before a control exists. create()
 * empties the log after each control, and notes() empties it after reading, so a result covers
 * only what came since the last of these calls. TearDown destroys the owner and lets Qt finish its
 * events before the base session ends.
 */
#include "control_fixture.h"

#include "support/recording_proc.h"
#include "win/window.h"

#include <QApplication>

namespace ctltest {

void PrintTo(const Note& n, std::ostream* os) {
    *os << (n.msg == WM_CONTROL   ? "WM_CONTROL"
            : n.msg == WM_COMMAND ? "WM_COMMAND"
                                  : "?")
        << "{id " << n.id << ", code " << n.code << ", mp2 " << n.mp2 << "}";
}

Note control(USHORT id, USHORT code, LONG mp2) {
    return {WM_CONTROL, id, code, mp2};
}

// The source goes in the low half of mp2 and the pointer flag in the high half: source 1 with TRUE
// gives 65537.
Note command(USHORT id, USHORT source, BOOL pointer) {
    return {WM_COMMAND, id, 0, static_cast<LONG>(source | (pointer << 16))};
}

namespace {

// Focus follows Qt's and comes and goes with clicks; the tests about it ask for it.
bool isFocusNote(HWND from, USHORT code) {
    pm::Window* w = pm::windowFromHandle(from);
    // A window without a class counts as 0, which matches neither control, so its notes are kept.
    ULONG cls = w && w->cls ? w->cls->predefined : 0;
    if (cls == WC_ENTRYFIELD_ID) return code == EN_SETFOCUS || code == EN_KILLFOCUS;
    if (cls == WC_SLIDER_ID) return code == SLN_SETFOCUS || code == SLN_KILLFOCUS;
    return false;
}

} // namespace

void ControlsTest::SetUp() {
    PmTest::SetUp();
    owner_ = WinCreateWindow(HWND_DESKTOP, pmtest::recordingClass(hab_), "owner", WS_VISIBLE, 0, 0,
                             400, 300, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(owner_, NULLHANDLE);
    pmtest::log().onlyWindows({owner_});
    pmtest::log().clear();
}

void ControlsTest::TearDown() {
    WinDestroyWindow(owner_);
    QApplication::processEvents();
    PmTest::TearDown();
}

HWND ControlsTest::create(PCSZ cls, PCSZ text, ULONG style, ULONG id, const void* ctlData, LONG x,
                          LONG y, LONG cx, LONG cy) {
    // A refused window comes back as NULLHANDLE unasserted, since some tests expect that.
    HWND h = WinCreateWindow(owner_, cls, text, style | WS_VISIBLE, x, y, cx, cy, owner_,
                             HWND_BOTTOM, id, const_cast<void*>(ctlData), nullptr);
    pmtest::log().clear();
    return h;
}

std::vector<Note> ControlsTest::notes(bool withFocus) {
    std::vector<Note> out;
    for (const pmtest::LoggedMsg& m : pmtest::log().entries()) {
        if (m.hwnd != owner_ || (m.msg != WM_CONTROL && m.msg != WM_COMMAND)) continue;
        Note n{m.msg, SHORT1FROMMP(m.mp1), SHORT2FROMMP(m.mp1),
               static_cast<LONG>(LONGFROMMP(m.mp2))};
        // The sender is looked up by id, so controls in one test need different ids.
        if (withFocus || n.msg != WM_CONTROL || !isFocusNote(WinWindowFromID(owner_, n.id), n.code))
            out.push_back(n);
    }
    pmtest::log().clear();
    return out;
}

} // namespace ctltest
