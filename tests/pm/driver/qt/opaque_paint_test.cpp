// A window whose image covers it is painted alone: Qt leaves its parent
// unpainted beneath it, and what shows is the window's own picture.
#include "support/pm_session.h"

#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pmtest;

namespace {

LONG fillColor = CLR_RED;

// Fills the whole window with fillColor at every WM_PAINT.
MRESULT EXPENTRY RedProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    RECTL r;
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
    WinQueryWindowRect(hwnd, &r);
    WinFillRect(hps, &r, fillColor);
    WinEndPaint(hps);
    return nullptr;
}

// The region of every paint event a widget receives.
class PaintSpy : public QObject {
  public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

class OpaquePaint : public PmTest {
  protected:
    void SetUp() override {
        PmTest::SetUp();
        fillColor = CLR_RED;
        WinRegisterClass(hab_, "OpaqueRed", RedProc, 0, 0);
        parent_ = WinCreateWindow(HWND_DESKTOP, "OpaqueRed", "", WS_VISIBLE, 0, 0, 120, 80,
                                  NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        child_ = WinCreateWindow(parent_, "OpaqueRed", "", WS_VISIBLE, 10, 20, 40, 30, NULLHANDLE,
                                 HWND_TOP, 2, nullptr, nullptr);
        settle();
    }
    void TearDown() override {
        WinDestroyWindow(parent_);
        PmTest::TearDown();
    }
    void settle() {
        pmx::drainQueue(hab_);
        QApplication::processEvents();
    }
    // The child's rectangle in its parent's widget (y down).
    static QRect childRect() { return QRect(10, 80 - 20 - 30, 40, 30); }

    HWND parent_ = NULLHANDLE;
    HWND child_ = NULLHANDLE;
};

} // namespace

TEST_F(OpaquePaint, RepaintingAChildLeavesItsParentUnpainted) {
    QWidget* parent = pmx::windowWidget(parent_);
    QWidget* child = pmx::windowWidget(child_);
    EXPECT_TRUE(child->testAttribute(Qt::WA_OpaquePaintEvent));
    PaintSpy spy(parent);
    fillColor = CLR_BLUE; // the image changes, so the screen must be told
    WinInvalidateRect(child_, nullptr, FALSE);
    settle();
    EXPECT_TRUE(spy.painted.isEmpty());
    const QImage shot = parent->grab().toImage();
    EXPECT_EQ(shot.pixel(childRect().center()), 0xFF0000FFu);
    EXPECT_EQ(shot.pixel(childRect().topLeft() - QPoint(1, 1)), 0xFFFF0000u);
}

TEST_F(OpaquePaint, AResizedWindowIsNotOpaqueUntilItsNewImageIsShown) {
    QWidget* child = pmx::windowWidget(child_);
    WinSetWindowPos(child_, NULLHANDLE, 0, 0, 60, 50, SWP_SIZE);
    EXPECT_FALSE(child->testAttribute(Qt::WA_OpaquePaintEvent));
    settle();
    EXPECT_TRUE(child->testAttribute(Qt::WA_OpaquePaintEvent));
}
