// Mouse and keyboard input on a window's widget become posted PM messages
// with window coordinates, y up.
#include "support/message_log.h"
#include "support/pm_session.h"
#include "support/recording_proc.h"

#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/case_names.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pmtest;

namespace {

// Gives each test a visible top-level window of 50 x 40 whose procedure logs its messages. Tests
// feed Qt events to widget_, run the queue and compare the log; a Qt row r becomes y = 39 - r.
class QtInput : public PmTest {
  protected:
    void SetUp() override {
        PmTest::SetUp();
        hwnd_ = WinCreateWindow(HWND_DESKTOP, recordingClass(hab_), "", WS_VISIBLE, 100, 100, 50,
                                40, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(hwnd_, NULLHANDLE);
        widget_ = pmx::windowWidget(hwnd_);
        ASSERT_NE(widget_, nullptr);
        // Messages left from creation must be out of the queue before the log is cleared, or they
        // would turn up in a test's first drain.
        pmx::drainQueue(hab_);
        log().ignore(WM_PAINT);
        // Moves are left out so that the button tests list button messages alone; the move test
        // lifts this again.
        log().ignore(WM_MOUSEMOVE);
        log().clear();
    }
    void TearDown() override {
        WinDestroyWindow(hwnd_);
        PmTest::TearDown();
    }
    HWND hwnd_ = NULLHANDLE;
    QWidget* widget_ = nullptr;
};

// One button with its modifiers, and the messages expected for its press, its release and the
// click they make.
struct ClickCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    ULONG down, up, click;
    // The expected keyboard flags, which travel in the high half of mp2.
    USHORT kc;
};

using testnames::PrintTo; // a case prints as its own words

// Qt's right button is PM's button 2 and the middle one is button 3. Two rows hold a modifier, so
// that kc is also checked with values other than 0.
const ClickCase kClicks[] = {
    {"Button1", Qt::LeftButton, Qt::NoModifier, WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, 0},
    {"Button2Shift", Qt::RightButton, Qt::ShiftModifier, WM_BUTTON2DOWN, WM_BUTTON2UP,
     WM_BUTTON2CLICK, KC_SHIFT},
    {"Button3Ctrl", Qt::MiddleButton, Qt::ControlModifier, WM_BUTTON3DOWN, WM_BUTTON3UP,
     WM_BUTTON3CLICK, KC_CTRL},
};

class QtClick : public QtInput, public ::testing::WithParamInterface<ClickCase> {};

} // namespace

TEST_P(QtClick, PressAndReleaseArePostedDownUpClickWithYUp) {
    const ClickCase& c = GetParam();
    QTest::mousePress(widget_, c.button, c.mods, QPoint(5, 3));
    QTest::mouseRelease(widget_, c.button, c.mods, QPoint(5, 3));
    // Checked before the queue runs: a message that was sent would already be in the log.
    EXPECT_TRUE(log().entries().empty()) << "input must be posted, not sent";
    pmx::drainQueue(hab_);
    // 40 pixel rows: row 3 from the top is row 36 from the bottom.
    const MPARAM pos = MPFROM2SHORT(5, 36);
    const MPARAM state = MPFROM2SHORT(0, c.kc);
    EXPECT_TRUE(log().matches({{hwnd_, c.down, posted, pos, state},
                               {hwnd_, c.up, posted, pos, state},
                               {hwnd_, c.click, posted, pos, state}}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, QtClick, ::testing::ValuesIn(kClicks), testnames::caseName);

TEST_F(QtInput, ReleaseOutsideTheWindowMakesNoClick) {
    QTest::mousePress(widget_, Qt::LeftButton, {}, QPoint(1, 1));
    // The window is 50 wide, so column 60 lies outside. The release is still reported there, at y
    // = 40 - 1 - 1 = 38, but no click follows it.
    QTest::mouseRelease(widget_, Qt::LeftButton, {}, QPoint(60, 1));
    pmx::drainQueue(hab_);
    EXPECT_TRUE(log().matches({{hwnd_, WM_BUTTON1DOWN, posted, MPFROM2SHORT(1, 38), nullptr},
                               {hwnd_, WM_BUTTON1UP, posted, MPFROM2SHORT(60, 38), nullptr}}));
}

// Qt delivers a quick second press as a double-click: the window sees
// DBLCLK in place of the second DOWN, and both releases are clicks.
static void doubleClick(QWidget* w, Qt::MouseButton b, QPoint at) {
    QTest::mousePress(w, b, {}, at);
    QTest::mouseRelease(w, b, {}, at);
    // On a widget this delivers the second press alone, so the release after it has to be given
    // separately.
    QTest::mouseDClick(w, b, {}, at);
    QTest::mouseRelease(w, b, {}, at);
}

TEST_F(QtInput, DoubleClickIsPostedAsDblClkAndBothReleasesClick) {
    // Row 39 is the last of 40, so y becomes 0, the lowest row.
    doubleClick(widget_, Qt::LeftButton, QPoint(2, 39));
    pmx::drainQueue(hab_);
    const MPARAM pos = MPFROM2SHORT(2, 0);
    EXPECT_TRUE(log().matches({{hwnd_, WM_BUTTON1DOWN, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON1UP, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON1CLICK, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON1DBLCLK, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON1UP, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON1CLICK, posted, pos, nullptr}}))
        << log().trace();
}

// The pop-up menu opens on WM_BUTTON2CLICK: a quick second right-click must
// bring one, as the first did.
TEST_F(QtInput, QuickSecondRightClickIsAClickToo) {
    doubleClick(widget_, Qt::RightButton, QPoint(10, 20));
    pmx::drainQueue(hab_);
    // Row 20 from the top is 40 - 1 - 20 = 19 from the bottom.
    const MPARAM pos = MPFROM2SHORT(10, 19);
    EXPECT_TRUE(log().matches({{hwnd_, WM_BUTTON2DOWN, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2UP, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2CLICK, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2DBLCLK, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2UP, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2CLICK, posted, pos, nullptr}}))
        << log().trace();
}

TEST_F(QtInput, DoubleClickReleasedOutsideTheWindowMakesNoSecondClick) {
    QTest::mousePress(widget_, Qt::RightButton, {}, QPoint(1, 1));
    QTest::mouseRelease(widget_, Qt::RightButton, {}, QPoint(1, 1));
    QTest::mouseDClick(widget_, Qt::RightButton, {}, QPoint(1, 1));
    // Only the second release is outside: the first pair still makes its click, the second ends
    // with an UP at column 60.
    QTest::mouseRelease(widget_, Qt::RightButton, {}, QPoint(60, 1));
    pmx::drainQueue(hab_);
    const MPARAM pos = MPFROM2SHORT(1, 38);
    EXPECT_TRUE(log().matches({{hwnd_, WM_BUTTON2DOWN, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2UP, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2CLICK, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2DBLCLK, posted, pos, nullptr},
                               {hwnd_, WM_BUTTON2UP, posted, MPFROM2SHORT(60, 38), nullptr}}))
        << log().trace();
}

TEST_F(QtInput, MouseMoveIsPostedWithWindowCoordinates) {
    // This lifts the setup's filter on moves, and the one on paints with it, so paints are
    // filtered out again on the next line.
    log().ignoreNone();
    log().ignore(WM_PAINT);
    QTest::mouseMove(widget_, QPoint(7, 10));
    pmx::drainQueue(hab_);
    // Row 10 becomes y = 40 - 1 - 10 = 29.
    EXPECT_TRUE(log().matches({{hwnd_, WM_MOUSEMOVE, posted, MPFROM2SHORT(7, 29), nullptr}}));
}

TEST_F(QtInput, TextKeyOnAPlainWindowIsPostedAsWmChar) {
    QTest::keyClick(widget_, Qt::Key_X, Qt::NoModifier);
    pmx::drainQueue(hab_);
    ASSERT_EQ(log().entries().size(), 1u) << log().trace();
    const LoggedMsg& m = log().entries()[0];
    EXPECT_EQ(m.msg, WM_CHAR);
    EXPECT_EQ(m.flags, unsigned{posted});
    // Of these four flags only KC_CHAR may be set. Other flags, such as the scan code's, are
    // masked out and left open.
    EXPECT_EQ(SHORT1FROMMP(m.mp1) & (KC_CHAR | KC_VIRTUALKEY | KC_ALT | KC_CTRL), KC_CHAR);
    // The character is in the low half; the high half, the virtual key, is 0 for a text key.
    EXPECT_EQ(m.mp2, MPFROM2SHORT('x', 0));
}

TEST_F(QtInput, EscapeOnAPlainWindowIsSentToTheFocusWindow) {
    // The key goes to the PM window with the focus, so that has to be set first; the clear then
    // drops what the change of focus logged.
    WinSetFocus(HWND_DESKTOP, hwnd_);
    log().clear();
    QTest::keyClick(widget_, Qt::Key_Escape);
    // Read without running the queue: the key is sent, so it is in the log as soon as keyClick
    // returns. The text key above has to be drained first.
    ASSERT_EQ(log().entries().size(), 1u) << log().trace();
    const LoggedMsg& m = log().entries()[0];
    EXPECT_EQ(m.msg, WM_CHAR);
    EXPECT_EQ(m.flags, unsigned{sent});
    // Escape carries both a character, 0x1b, and a virtual key.
    EXPECT_EQ(m.mp2, MPFROM2SHORT(0x1b, VK_ESC));
}

TEST_F(QtInput, DisabledWindowTakesNoMouseInput) {
    WinEnableWindow(hwnd_, FALSE);
    // Drops what disabling the window itself may have logged.
    log().clear();
    QTest::mouseClick(widget_, Qt::LeftButton, {}, QPoint(5, 5));
    // Needed although nothing is expected: a message wrongly posted would otherwise wait unseen in
    // the queue and the test would pass.
    pmx::drainQueue(hab_);
    EXPECT_TRUE(log().matches({})) << log().trace();
}
