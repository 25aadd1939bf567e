// Windows and their widgets: creation, geometry, visibility and destruction.
#include "support/message_log.h"
#include "support/pm_session.h"
#include "support/recording_proc.h"

#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/qt_printers.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace pmtest;

namespace {
class QtLifecycle : public PmTest {
  protected:
    HWND make(HWND parent, ULONG style, LONG x, LONG y, LONG cx, LONG cy, ULONG id) {
        return WinCreateWindow(parent, recordingClass(hab_), "", style, x, y, cx, cy, NULLHANDLE,
                               HWND_TOP, id, nullptr, nullptr);
    }
};
} // namespace

TEST_F(QtLifecycle, TopLevelIsAFramelessQtWindowAndChildAChildWidget) {
    const HWND top = make(HWND_DESKTOP, WS_VISIBLE, 100, 200, 120, 80, 1);
    const HWND child = make(top, WS_VISIBLE, 10, 5, 30, 20, 2);
    QWidget* topW = pmx::windowWidget(top);
    QWidget* childW = pmx::windowWidget(child);
    ASSERT_TRUE(topW && childW);
    EXPECT_TRUE(topW->isWindow());
    EXPECT_TRUE(topW->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(childW->parentWidget(), topW);
    const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    EXPECT_EQ(topW->geometry(), QRect(100, screenCy - 280, 120, 80));
    EXPECT_EQ(childW->geometry(), QRect(10, 55, 30, 20));
    EXPECT_EQ(pmx::windowFromWidget(childW), child);
    EXPECT_EQ(pmx::windowFromContent(childW), child);
    WinDestroyWindow(top);
}

TEST_F(QtLifecycle, WidgetExistsAtCreateAndMessagesComeInOrder) {
    bool widgetAtCreate = false;
    setReply([&](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_CREATE) widgetAtCreate = pmx::windowWidget(hwnd) != nullptr;
        return std::nullopt;
    });
    const HWND top = make(HWND_DESKTOP, 0, 0, 0, 30, 20, 1);
    const HWND child = make(top, 0, 0, 0, 10, 10, 2);
    EXPECT_TRUE(widgetAtCreate) << "a control makes its Qt widget at WM_CREATE";
    EXPECT_TRUE(log().matches({{top, WM_CREATE, sent | anyMp2},
                               {top, WM_SIZE, sent, MPFROM2SHORT(0, 0), MPFROM2SHORT(30, 20)},
                               {child, WM_CREATE, sent | anyMp2},
                               {child, WM_SIZE, sent, MPFROM2SHORT(0, 0), MPFROM2SHORT(10, 10)}}))
        << "WM_CREATE's mp2 is the CREATESTRUCT";
    clearReply();
    WinDestroyWindow(top);
}

TEST_F(QtLifecycle, CreateAndDestroyOrderWithWidgetsGoneAfterward) {
    const HWND top = make(HWND_DESKTOP, 0, 0, 0, 100, 100, 1);
    const HWND child = make(top, WS_VISIBLE, 0, 0, 10, 10, 2);
    QPointer<QWidget> topW = pmx::windowWidget(top);
    QPointer<QWidget> childW = pmx::windowWidget(child);
    log().clear();
    ASSERT_TRUE(WinDestroyWindow(top));
    EXPECT_TRUE(log().matches({{top, WM_DESTROY, sent}, {child, WM_DESTROY, sent}}));
    EXPECT_EQ(pmx::windowWidget(top), nullptr);
    pmx::drainQueue(hab_);
    EXPECT_TRUE(topW.isNull());
    EXPECT_TRUE(childW.isNull());
}

TEST_F(QtLifecycle, ParentGrowingKeepsChildAnchoredAtTheBottom) {
    const HWND top = make(HWND_DESKTOP, 0, 0, 0, 100, 50, 1);
    const HWND child = make(top, WS_VISIBLE, 10, 5, 30, 20, 2);
    WinSetWindowPos(top, NULLHANDLE, 0, 0, 100, 80, SWP_SIZE);
    EXPECT_EQ(pmx::windowWidget(child)->geometry(), QRect(10, 55, 30, 20));
    WinDestroyWindow(top);
}

// A window manager may put a top-level window elsewhere than asked, or move it
// itself; here the widget is moved as the window system would. The record
// follows once the moves settle (the last of a quick run counts), and a
// CS_MOVENOTIFY window hears of it once. Its own moves are heard of once too:
// their echoes from the window system bring nothing new.
TEST_F(QtLifecycle, ATopLevelMovedByTheWindowSystemIsRecordedWhereItStands) {
    ASSERT_TRUE(WinRegisterClass(hab_, "pmtest.MoveNotify", recordingProc, CS_MOVENOTIFY, 0));
    const HWND top = WinCreateWindow(HWND_DESKTOP, "pmtest.MoveNotify", "", WS_VISIBLE, 100, 200,
                                     120, 80, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    const HWND child = make(top, WS_VISIBLE, 10, 5, 30, 20, 2);
    QWidget* topW = pmx::windowWidget(top);
    const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const auto place = [](HWND h) {
        SWP swp{};
        WinQueryWindowPos(h, &swp);
        return std::vector<LONG>{swp.x, swp.y};
    };
    log().clear();
    WinSetWindowPos(top, NULLHANDLE, 150, 200, 0, 0, SWP_MOVE);
    QTest::qWait(200);
    EXPECT_TRUE(log().matches({{top, WM_MOVE, sent}})) << log().trace();

    log().clear();
    topW->move(300, 10);
    topW->move(310, 20);
    EXPECT_EQ(place(top), (std::vector<LONG>{150, 200})) << "not before the moves settle";
    QTest::qWait(200);
    EXPECT_EQ(place(top), (std::vector<LONG>{310, screenCy - 20 - 80}));
    EXPECT_EQ(place(child), (std::vector<LONG>{10, 5})) << "a child keeps its place in it";
    EXPECT_EQ(topW->pos(), QPoint(310, 20));
    EXPECT_TRUE(log().matches({{top, WM_MOVE, sent}})) << log().trace();

    log().clear();
    WinShowWindow(top, FALSE);
    topW->move(400, 30); // a hidden window is placed by the record when it is shown again
    QTest::qWait(200);
    EXPECT_EQ(place(top), (std::vector<LONG>{310, screenCy - 20 - 80}));
    EXPECT_TRUE(log().matches({{top, WM_SHOW, sent, MPFROMLONG(FALSE), 0}})) << log().trace();
    WinDestroyWindow(top);
}

TEST_F(QtLifecycle, VisibilityAndEnabledStateFollowTheWindow) {
    const HWND top = make(HWND_DESKTOP, 0, 0, 0, 100, 50, 1);
    const HWND hidden = make(top, 0, 0, 0, 10, 10, 2);
    QWidget* topW = pmx::windowWidget(top);
    QWidget* hiddenW = pmx::windowWidget(hidden);
    WinShowWindow(top, TRUE);
    EXPECT_TRUE(topW->isVisible());
    EXPECT_FALSE(hiddenW->isVisible()) << "a child without WS_VISIBLE stays hidden";
    WinShowWindow(hidden, TRUE);
    EXPECT_TRUE(hiddenW->isVisible());
    WinEnableWindow(top, FALSE);
    EXPECT_FALSE(topW->isEnabled());
    WinDestroyWindow(top);
}

TEST_F(QtLifecycle, PaintedImageReachesTheScreen) {
    const HWND top = make(HWND_DESKTOP, WS_VISIBLE, 0, 0, 8, 6, 1);
    setReply([](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_PAINT) return std::nullopt;
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        RECTL all{0, 0, 8, 6}, corner{0, 0, 2, 2};
        WinFillRect(hps, &all, CLR_WHITE);
        WinFillRect(hps, &corner, CLR_RED);
        WinEndPaint(hps);
        return MRESULT(nullptr);
    });
    pmx::drainQueue(hab_);
    const QImage shot = pmx::grabWindow(top);
    ASSERT_EQ(shot.size(), QSize(8, 6));
    // PM's lower-left corner is Qt's bottom-left: rows 4 and 5 from the top.
    EXPECT_EQ(shot.pixel(0, 5), qRgb(0xff, 0x00, 0x00));
    EXPECT_EQ(shot.pixel(1, 4), qRgb(0xff, 0x00, 0x00));
    EXPECT_EQ(shot.pixel(0, 3), qRgb(0xff, 0xff, 0xff));
    EXPECT_EQ(shot.pixel(2, 5), qRgb(0xff, 0xff, 0xff));
    clearReply();
    WinDestroyWindow(top);
}

TEST_F(QtLifecycle, BadHandlesFail) {
    EXPECT_EQ(pmx::windowWidget(0x12345678), nullptr);
    EXPECT_EQ(pmx::windowFromWidget(nullptr), NULLHANDLE);
    EXPECT_FALSE(pmx::setWindowContent(0x12345678, nullptr));
    EXPECT_TRUE(pmx::grabWindow(0x12345678).isNull());
    const HWND gone = make(HWND_DESKTOP, 0, 0, 0, 10, 10, 1);
    WinDestroyWindow(gone);
    EXPECT_EQ(pmx::windowWidget(gone), nullptr);
    EXPECT_FALSE(WinShowWindow(gone, TRUE));
    EXPECT_EQ(WinSendMsg(gone, WM_USER, nullptr, nullptr), nullptr);
    EXPECT_FALSE(WinPostMsg(gone, WM_USER, nullptr, nullptr));
}

// The offscreen screen is at scale 1; only live windows can watch its scale.
TEST_F(QtLifecycle, ScreenScaleIsWatchedByLiveWindowsOnly) {
    EXPECT_EQ(pmx::screenScale(), 1.0);
    const HWND top = make(HWND_DESKTOP, 0, 0, 0, 10, 10, 1);
    EXPECT_EQ(pmx::watchScreenScale(top, WM_USER + 7), TRUE);
    EXPECT_EQ(pmx::watchScreenScale(top, 0), TRUE); // stops
    EXPECT_EQ(pmx::watchScreenScale(NULLHANDLE, WM_USER + 7), FALSE);
    WinDestroyWindow(top);
    EXPECT_EQ(pmx::watchScreenScale(top, WM_USER + 7), FALSE);
}

// Without setProgramName before WinInitialize the window system knows the program as "pm".
TEST_F(QtLifecycle, ProgramNameIsGivenToQt) {
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("pm"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("pm"));
    pmx::setProgramName("late"); // after WinInitialize: nothing changes
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("pm"));
}

// Alt+F4 under a window manager, a title bar's close button: the window stays
// on screen and its procedure hears the system menu's Close, which it may
// refuse. Qt alone would hide the widget and leave the PM window "visible".
TEST_F(QtLifecycle, TheWindowManagersCloseIsTheSystemMenusClose) {
    setReply([](HWND, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_CLOSE) return MRFROMLONG(0); // refused: the window stays
        return std::nullopt;
    });
    const HWND top = make(HWND_DESKTOP, WS_VISIBLE, 10, 10, 60, 40, 1);
    QWidget* topW = pmx::windowWidget(top);
    ASSERT_TRUE(topW && topW->isVisible());
    pmx::drainQueue(hab_); // its first paint
    log().clear();
    EXPECT_FALSE(topW->close());
    pmx::drainQueue(hab_);
    EXPECT_TRUE(log().matches(
        {{top, WM_SYSCOMMAND, posted, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE)},
         {top, WM_CLOSE, posted}}));
    EXPECT_TRUE(topW->isVisible());
    EXPECT_TRUE(WinIsWindowVisible(top));
    clearReply();
    WinDestroyWindow(top);
}

// A window the window manager minimised is shown again when the program
// brings it forward: the PM window never stopped being visible.
TEST_F(QtLifecycle, BringingForwardUndoesTheWindowManagersMinimise) {
    const HWND top = make(HWND_DESKTOP, WS_VISIBLE, 10, 10, 60, 40, 1);
    QWidget* topW = pmx::windowWidget(top);
    ASSERT_TRUE(topW);
    topW->showMinimized();
    ASSERT_TRUE(topW->isMinimized());
    WinSetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
    EXPECT_FALSE(topW->isMinimized());
    EXPECT_TRUE(topW->isVisible());
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), top);
    WinDestroyWindow(top);
}

// A native window's icon goes through the pixmap cache, whose trimming timer
// would then wake an idle program half a minute later: a window shown leaves
// the cache empty. A child shown leaves it as it is.
TEST_F(QtLifecycle, AWindowShownLeavesThePixmapCacheEmpty) {
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    const HWND top = make(HWND_DESKTOP, 0, 0, 0, 30, 20, 1);
    const HWND child = make(top, 0, 0, 0, 10, 10, 2);
    ASSERT_TRUE(QPixmapCache::insert(QStringLiteral("probe"), picture));
    WinShowWindow(child, TRUE);
    QPixmap found;
    EXPECT_TRUE(QPixmapCache::find(QStringLiteral("probe"), &found)) << "a child shown";
    WinShowWindow(top, TRUE);
    EXPECT_FALSE(QPixmapCache::find(QStringLiteral("probe"), &found)) << "a window shown";
    WinDestroyWindow(top);
}

// The style's pictures of the controls (kept under keys that include each
// control's palette) go when a window of the program goes: otherwise every
// dialog opened anew added its own, up to the cache's 10 MiB. A child
// window's end leaves them.
TEST_F(QtLifecycle, AWindowGoneTakesTheStylesPicturesWithIt) {
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    const HWND top = make(HWND_DESKTOP, WS_VISIBLE, 0, 0, 30, 20, 1);
    const HWND child = make(top, WS_VISIBLE, 0, 0, 10, 10, 2);
    ASSERT_TRUE(QPixmapCache::insert(QStringLiteral("probe"), picture));
    WinDestroyWindow(child);
    QPixmap found;
    EXPECT_TRUE(QPixmapCache::find(QStringLiteral("probe"), &found)) << "a child's end";
    WinDestroyWindow(top);
    EXPECT_FALSE(QPixmapCache::find(QStringLiteral("probe"), &found)) << "a window's end";
}
