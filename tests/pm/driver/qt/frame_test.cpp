// WinCreateStdWindow under the Qt driver: the title bar's label, the
// system-modal frame. (The frame's own layout is tested in tests/pm/core.)
#include "support/message_log.h"
#include "support/pm_session.h"
#include "support/recording_proc.h"

#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pmtest;

namespace {

// The position is that of the lower-left corner within the parent, y up, as the expected values in
// these tests are.
SWP posOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

::testing::AssertionResult placedAt(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy) {
    // A control that was not found is reported as such, not as one at the wrong place.
    if (!hwnd) return ::testing::AssertionFailure() << "no window";
    const SWP s = posOf(hwnd);
    if (s.x == x && s.y == y && s.cx == cx && s.cy == cy) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << s.x << ", " << s.y << ", " << s.cx << ", " << s.cy << ")";
}

class Frame : public PmTest {};

} // namespace

TEST_F(Frame, StdWindowHasTitleBarSystemMenuAndClientInPlace) {
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU;
    HWND client = NULLHANDLE;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, FS_DLGBORDER, &fcf, recordingClass(hab_),
                                          "Clock", 0, NULLHANDLE, 7, &client);
    ASSERT_NE(frame, NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
    // With 200 x 100 given, the title bar starts at y = 100 - 4 - 22 = 74. Its width is 200 - 4 -
    // 4 - 22 = 170, and the client gets 192 x (100 - 4 - 4 - 22 = 70).
    WinSetWindowPos(frame, NULLHANDLE, 10, 20, 200, 100, SWP_MOVE | SWP_SIZE);
    // Border 4, title bar 22 high, the system-menu button square at its left.
    EXPECT_TRUE(placedAt(WinWindowFromID(frame, FID_SYSMENU), 4, 74, 22, 22));
    EXPECT_TRUE(placedAt(WinWindowFromID(frame, FID_TITLEBAR), 26, 74, 170, 22));
    EXPECT_TRUE(placedAt(client, 4, 4, 192, 70));
    // The label is a Qt child of the title bar's widget, with no PM window asked for here. The
    // pointer is kept across WinSetWindowText, so the text must change in the same label.
    auto* label = pmx::windowWidget(WinWindowFromID(frame, FID_TITLEBAR))->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Clock"));
    WinSetWindowText(frame, "Other");
    EXPECT_EQ(label->text(), QStringLiteral("Other"));
    WinDestroyWindow(frame);
}

// A title is UTF-8, as every text of the layer: the title bar and the window
// system's title show its characters, not its bytes.
TEST_F(Frame, TitleIsUtf8) {
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU;
    HWND client = NULLHANDLE;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, FS_DLGBORDER, &fcf, recordingClass(hab_),
                                          "Zeit \xc3\xa4", 0, NULLHANDLE, 7, &client);
    ASSERT_NE(frame, NULLHANDLE);
    auto* label = pmx::windowWidget(WinWindowFromID(frame, FID_TITLEBAR))->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // The two bytes c3 a4 are one character, U+00E4. Read byte by byte the title would be one
    // character longer.
    EXPECT_EQ(label->text(), QString::fromUtf8("Zeit \u00e4"));
    EXPECT_EQ(pmx::windowWidget(frame)->windowTitle(), QString::fromUtf8("Zeit \u00e4"));
    WinSetWindowText(frame, "Clock 2 \xe2\x80\x94 Tokyo");
    // The queue is run before the titles are read, so the test accepts an update that arrives by a
    // posted message.
    pmx::drainQueue(hab_);
    EXPECT_EQ(label->text(), QString::fromUtf8("Clock 2 \u2014 Tokyo"));
    EXPECT_EQ(pmx::windowWidget(frame)->windowTitle(), QString::fromUtf8("Clock 2 \u2014 Tokyo"));
    WinDestroyWindow(frame);
}

TEST_F(Frame, SysModalFrameIsApplicationModalAndBlocksOtherInput) {
    // Made before the modal frame and visible, so that nothing but the modality can keep the click
    // from it.
    const HWND other = WinCreateWindow(HWND_DESKTOP, recordingClass(hab_), "", WS_VISIBLE, 0, 0, 40,
                                       40, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ULONG fcf = FCF_TITLEBAR;
    // The frame gets no client class, and so no recording client: the messages counted below are
    // those of the other window.
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE | FS_SYSMODAL, &fcf, nullptr,
                                          "Modal", 0, NULLHANDLE, 2, nullptr);
    ASSERT_NE(frame, NULLHANDLE);
    EXPECT_EQ(pmx::windowWidget(frame)->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(pmx::windowWidget(frame)->isVisible());
    pmx::drainQueue(hab_);
    // Paints may come whenever windows are shown or uncovered and would blur the count; the clear
    // then drops the messages of creation.
    log().ignore(WM_PAINT);
    log().clear();
    QTest::mouseClick(pmx::windowWidget(other), Qt::LeftButton, {}, QPoint(3, 3));
    // Input is posted, so an empty log proves something only once the queue has been run.
    pmx::drainQueue(hab_);
    EXPECT_TRUE(log().matches({})) << "the modal frame must keep input from other windows";
    WinDestroyWindow(frame);
    // The same click is repeated with the frame gone. It shows that the earlier silence came from
    // the modality and not from a click that could never arrive.
    log().clear();
    QTest::mouseClick(pmx::windowWidget(other), Qt::LeftButton, {}, QPoint(3, 3));
    pmx::drainQueue(hab_);
    // The three are the button's down, up and click.
    EXPECT_EQ(log().entries().size(), 3u) << log().trace();
    WinDestroyWindow(other);
}
