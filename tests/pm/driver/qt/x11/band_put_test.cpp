// A tick's boxes on an X server of the test's own: drawn through a PS of a
// child window shown by Qt, they reach the X window past Qt's repaint, and
// the window then holds exactly the pixels of the window's image. Built
// twice: against a server that shares memory (MIT-SHM), where the pixels
// move into memory the server reads itself, and against one without it.
#include "driver/qt/x11_band_put.h"
#include "support/own_xvfb.h"
#include "support/pm_session.h"

#include "gpi/surface.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_x11.h"
#include "win/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace pmtest;

namespace {

#ifdef SEGCLOCK_SERVER_WITHOUT_SHM
#define BAND_PUT BandPutX11WithoutShm
constexpr const char* kLeftOut = "MIT-SHM";
constexpr bool kShared = false;
#else
#define BAND_PUT BandPutX11
constexpr const char* kLeftOut = nullptr;
constexpr bool kShared = true;
#endif

// The background every paint of the class gives its window.
MRESULT EXPENTRY GreyProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    RECTL r;
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
    WinQueryWindowRect(hwnd, &r);
    WinFillRect(hps, &r, CLR_PALEGRAY);
    WinEndPaint(hps);
    return nullptr;
}

class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class BAND_PUT : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(startOwnXvfb(&why, kLeftOut)) << why;
        hab_ = initPm(pmx::DriverKind::Qt);
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        WinRegisterClass(hab_, "BandGrey", GreyProc, 0, 0);
        bar_ = WinCreateWindow(HWND_DESKTOP, "BandGrey", "", WS_VISIBLE, 50, 50, 300, 80,
                               NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        clock_ = WinCreateWindow(bar_, "BandGrey", "", WS_VISIBLE, 10, 15, 200, 50, NULLHANDLE,
                                 HWND_TOP, 2, nullptr, nullptr);
        settle();
    }
    void TearDown() override { WinDestroyWindow(bar_); }

    // Until Qt has shown the windows and painted what it was asked to: the
    // bar exposed, then a tenth of a second of events.
    void settle() {
        QWindow* shown = pmx::windowWidget(bar_)->windowHandle();
        QElapsedTimer t;
        t.start();
        qint64 exposedAt = -1;
        while (t.elapsed() < 5000 && (exposedAt < 0 || t.elapsed() - exposedAt < 100)) {
            pmx::drainQueue(hab_);
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            if (exposedAt < 0 && shown && shown->isExposed()) exposedAt = t.elapsed();
        }
        ASSERT_GE(exposedAt, 0) << "the bar was never shown";
    }
    // What a tick does: boxes drawn through a PS of the clock, flushed at its release.
    void tick(std::initializer_list<RECTL> boxes, LONG color) {
        const HPS hps = WinGetPS(clock_);
        for (RECTL box : boxes)
            WinFillRect(hps, &box, color);
        WinReleasePS(hps);
    }
    // A sibling put over the clock, then a red tick: its pixels must not be
    // written over, so the tick goes through Qt's repaint.
    void expectATickUnderASiblingGoesThroughQt() {
        const HWND over = WinCreateWindow(bar_, "BandGrey", "", WS_VISIBLE, 100, 15, 50, 50,
                                          NULLHANDLE, HWND_TOP, 3, nullptr, nullptr);
        settle();
        PaintCount count(pmx::windowWidget(clock_));
        tick({RECTL{0, 0, 200, 50}}, CLR_RED);
        settle();
        EXPECT_GT(count.paints, 0);
        const QImage shown = onScreen();
        EXPECT_EQ(shown.pixel(20, 25), 0xFFFF0000u);
        EXPECT_NE(shown.pixel(120, 25), 0xFFFF0000u) << "the window above keeps its own pixels";
        WinDestroyWindow(over);
    }
    pm::Surface& surface() { return *pm::windowFromHandle(clock_)->surface; }
    // The clock's pixels as the X server holds them, in the image's format.
    QImage onScreen() {
        QWidget* widget = pmx::windowWidget(clock_);
        QWidget* native = widget->window();
        const QPoint at = widget->mapTo(native, QPoint());
        xcb_connection_t* c = pmx::x11Connection();
        auto* reply = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(native->winId()),
                          int16_t(at.x()), int16_t(at.y()), uint16_t(widget->width()),
                          uint16_t(widget->height()), ~0u),
            nullptr);
        if (!reply) return {};
        QImage shot(widget->width(), widget->height(), QImage::Format_RGB32);
        const uint8_t* data = xcb_get_image_data(reply);
        for (int y = 0; y < shot.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(shot.scanLine(y));
            std::memcpy(row, data + std::size_t(y) * shot.width() * 4, shot.width() * 4u);
            for (int x = 0; x < shot.width(); ++x)
                row[x] |= 0xFF000000u; // a depth-24 window's unused byte
        }
        std::free(reply);
        return shot;
    }

    HAB hab_ = NULLHANDLE;
    HWND bar_ = NULLHANDLE;
    HWND clock_ = NULLHANDLE;
};

TEST_F(BAND_PUT, BoxesFarApartReachTheWindowPastQtsRepaint) {
    PaintCount count(pmx::windowWidget(clock_));
    tick({RECTL{5, 5, 25, 40}, RECTL{150, 10, 170, 30}}, CLR_RED);
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 0);
    EXPECT_EQ(pm::qt::sharesPixelsWithServer(surface()), kShared);
    const QImage shown = onScreen();
    const QImage* image = pm::surfaceImage(surface());
    ASSERT_EQ(shown.size(), image->size());
    EXPECT_EQ(shown, *image);
    EXPECT_EQ(shown.pixel(10, 50 - 1 - 10), 0xFFFF0000u); // PM's y runs up
    EXPECT_EQ(shown.pixel(100, 25), image->pixel(0, 0)) << "the background between the boxes";
}

TEST_F(BAND_PUT, EveryTickOfARunShowsItsOwnPixels) {
    const LONG colors[] = {CLR_RED, CLR_BLUE, CLR_GREEN, CLR_YELLOW};
    for (int i = 0; i < 8; ++i) {
        const LONG x = 20 * i;
        tick({RECTL{x, 0, x + 15, 50}}, colors[i % 4]);
        ASSERT_EQ(onScreen(), *pm::surfaceImage(surface())) << "tick " << i;
    }
}

TEST_F(BAND_PUT, AResizedWindowGetsNewPixelsAndShowsThem) {
    tick({RECTL{0, 0, 10, 10}}, CLR_BLUE);
    WinSetWindowPos(clock_, NULLHANDLE, 0, 0, 240, 60, SWP_SIZE);
    settle();
    tick({RECTL{200, 20, 230, 50}}, CLR_RED);
    EXPECT_EQ(pm::surfaceImage(surface())->size(), QSize(240, 60));
    EXPECT_EQ(pm::qt::sharesPixelsWithServer(surface()), kShared);
    EXPECT_EQ(onScreen(), *pm::surfaceImage(surface()));
}

TEST_F(BAND_PUT, AWindowCoveredByAnotherGoesThroughQt) {
    expectATickUnderASiblingGoesThroughQt();
}

// Where a widget's boxes go is worked out once and kept while no widget moves:
// a window moved or covered after a tick must be seen at the next one.
TEST_F(BAND_PUT, AWindowMovedAfterATickTakesItsBoxesToItsNewPlace) {
    tick({RECTL{0, 0, 200, 50}}, CLR_BLUE);
    ASSERT_EQ(onScreen(), *pm::surfaceImage(surface()));
    WinSetWindowPos(clock_, NULLHANDLE, 60, 5, 0, 0, SWP_MOVE);
    settle();
    tick({RECTL{0, 0, 200, 50}}, CLR_RED);
    EXPECT_EQ(onScreen(), *pm::surfaceImage(surface()));
}

TEST_F(BAND_PUT, AWindowCoveredAfterATickGoesThroughQt) {
    tick({RECTL{0, 0, 200, 50}}, CLR_BLUE);
    expectATickUnderASiblingGoesThroughQt();
}

} // namespace
