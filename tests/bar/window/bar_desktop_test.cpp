// The bar of real clocks as a desktop bar, headless: what it paints around and between its
// clocks, where the clocks and the bar go for each edge as the edge changes,
// and its icon.
#include "bar_fixture.h"

#include "app_icon.h"
#include "support/run_program.h"

#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_zone.h"
#include "support/case_names.h"
#include "support/focus_pictures.h"
#include "support/image_printers.h"

#include <QIcon>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace barhost;
using namespace bartest;

namespace {

constexpr QRgb kBarGrey = 0x808080; // CLR_DARKGRAY: the bar's own
constexpr QRgb kPale = 0xCCCCCC;    // CLR_PALEGRAY: a new clock's background, the grip's marks

QRgb rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

TEST_F(BarFixture, PaintsItsOwnBackgroundAroundAndBetweenClocks) {
    show(clocksOf({{100, 40}, {60, 20}, {80, 40}}));
    const QImage image = shot();
    ASSERT_EQ(image.size(), QSize(252, 40));
    for (int y = 0; y < 40; ++y)
        for (int x : {108, 109, 170, 171}) // the two gaps
            ASSERT_EQ(rgb(image, x, y), kBarGrey) << "gap at " << x << "," << y;
    for (int x : {110, 140, 169})
        for (int y : {0, 9, 30, 39}) // above and below the thinner clock
            ASSERT_EQ(rgb(image, x, y), kBarGrey) << "around the thin clock at " << x << "," << y;
    const QPoint corners[] = {{8, 0}, {107, 0}, {110, 10}, {169, 10}, {172, 0}, {251, 0}};
    for (QPoint p : corners)
        EXPECT_EQ(rgb(image, p.x(), p.y()), kPale) << "clock corner " << p.x() << "," << p.y();
}

TEST_F(BarFixture, GripCarriesFourMarks) {
    show(clocksOf({{100, 40}}));
    const QImage image = shot();
    int marks = 0, grey = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 8; ++x) {
            marks += rgb(image, x, y) == kPale;
            grey += rgb(image, x, y) == kBarGrey;
        }
    }
    EXPECT_EQ(marks, 4 * 2 * 2);
    EXPECT_EQ(grey, 8 * 40 - 16);
    EXPECT_EQ(rgb(image, 3, 28), kPale); // the lowest mark: x 3..4, rows 28..29 from the top
    EXPECT_EQ(rgb(image, 4, 29), kPale);
    EXPECT_EQ(rgb(image, 5, 29), kBarGrey);
}

struct EdgeCase {
    const char* name;
    DockEdge edge;
    POINTL bar;
    SIZEL size;
    RECTL first, second; // x, y, cx, cy of the two clocks
};

using testnames::PrintTo; // a case prints as its own words

class EdgeChange : public BarFixture, public testing::WithParamInterface<EdgeCase> {};

// From floating to the edge and back, on the one bar: every change shows at once.
TEST_P(EdgeChange, ArrangesAndPlacesAtOnce) {
    const EdgeCase& c = GetParam();
    BarWindow& bar = show(clocksOf({{100, 40}, {60, 20}}));
    ASSERT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 800);
    ASSERT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 800);
    bar.setEdge(c.edge);
    SWP b = placeOf(bar.hwnd()), one = placeOf(clock(0)), two = placeOf(clock(1));
    EXPECT_EQ((std::vector<LONG>{b.x, b.y, b.cx, b.cy}),
              (std::vector<LONG>{c.bar.x, c.bar.y, c.size.cx, c.size.cy}));
    EXPECT_EQ((std::vector<LONG>{one.x, one.y, one.cx, one.cy}),
              (std::vector<LONG>{c.first.xLeft, c.first.yBottom, c.first.xRight, c.first.yTop}));
    EXPECT_EQ(
        (std::vector<LONG>{two.x, two.y, two.cx, two.cy}),
        (std::vector<LONG>{c.second.xLeft, c.second.yBottom, c.second.xRight, c.second.yTop}));
    bar.setEdge(DockEdge::Floating);
    b = placeOf(bar.hwnd());
    EXPECT_EQ((std::vector<LONG>{b.x, b.y, b.cx, b.cy}), (std::vector<LONG>{315, 720, 170, 40}));
}

INSTANTIATE_TEST_SUITE_P(
    Bar, EdgeChange,
    testing::Values(
        EdgeCase{"Top", DockEdge::Top, {0, 760}, {170, 40}, {8, 0, 100, 40}, {110, 10, 60, 20}},
        EdgeCase{"Bottom", DockEdge::Bottom, {0, 0}, {170, 40}, {8, 0, 100, 40}, {110, 10, 60, 20}},
        EdgeCase{"Left", DockEdge::Left, {0, 730}, {100, 70}, {0, 22, 100, 40}, {20, 0, 60, 20}},
        EdgeCase{
            "Right", DockEdge::Right, {700, 730}, {100, 70}, {0, 22, 100, 40}, {20, 0, 60, 20}},
        EdgeCase{"Floating",
                 DockEdge::Floating,
                 {315, 720},
                 {170, 40},
                 {8, 0, 100, 40},
                 {110, 10, 60, 20}}),
    testnames::caseName);

// Eight clocks of 400 make a bar of 3222 on a screen of 800: they are shown
// smaller (778 for 3200: 97 by 14 each) and the bar fits, centred near the
// top; the settings keep their sizes.
TEST_F(BarFixture, EightClocksAreShownSmallerToFitTheScreen) {
    BarConfig c;
    c.clocks.resize(8);
    BarWindow& bar = show(c);
    ASSERT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 800);
    SWP b = placeOf(bar.hwnd());
    EXPECT_EQ((std::vector<LONG>{b.x, b.y, b.cx, b.cy}), (std::vector<LONG>{1, 746, 798, 14}));
    SWP first = placeOf(clock(0));
    EXPECT_EQ((std::vector<LONG>{first.x, first.cx, first.cy}), (std::vector<LONG>{8, 97, 14}));
    for (const ClockConfig& k : bar.currentConfig().clocks)
        EXPECT_EQ((std::vector<LONG>{k.width, k.height}), (std::vector<LONG>{400, 60}));
}

// The largest width set in the dialog: the bar stays on the screen with its
// grip at the left, and the width asked for is what is kept.
TEST_F(BarFixture, TheLargestWidthKeepsTheBarOnTheScreen) {
    BarWindow& bar = show(clocksOf({{100, 40}, {60, 20}}));
    bar.setClockSize(0, 99999, 40);
    pmx::drainQueue(hab_);
    SWP b = placeOf(bar.hwnd());
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.x + b.cx, 800);
    EXPECT_EQ(bar.currentConfig().clocks[0].width, 16384);
    EXPECT_EQ(bar.currentConfig().clocks[1].width, 60);
}

// A place the window manager gives the floating bar is kept, unless its grip
// is off the screen there: a bar started at such a place could not be dragged.
TEST_F(BarFixture, APlaceWithTheGripOffTheScreenIsNotKept) {
    BarWindow& bar = show(clocksOf({{100, 40}}));
    WinSetWindowPos(bar.hwnd(), NULLHANDLE, 50, 300, 0, 0, SWP_MOVE);
    pmx::drainQueue(hab_);
    BarConfig kept = bar.currentConfig();
    EXPECT_EQ((std::vector<LONG>{kept.hasPosition, kept.x, kept.y}),
              (std::vector<LONG>{1, 50, 300}));
    for (POINTL off : {POINTL{-5, 300}, POINTL{50, -1}, POINTL{795, 300}}) {
        WinSetWindowPos(bar.hwnd(), NULLHANDLE, off.x, off.y, 0, 0, SWP_MOVE);
        pmx::drainQueue(hab_);
        kept = bar.currentConfig();
        EXPECT_EQ((std::vector<LONG>{kept.x, kept.y}), (std::vector<LONG>{50, 300}))
            << "moved to " << off.x << "," << off.y;
    }
}

// The window's icon is the picture `barhost snapshot --icon` draws.
TEST_F(BarFixture, IconIsTheSnapshotOfTheIcon) {
    QTemporaryDir dir;
    const std::string png = dir.filePath("icon.png").toStdString();
    ProgramResult r =
        runProgram(BARHOST_PATH, {"snapshot", "--icon", "--plugin", SEGCLOCK_PATH, "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage expected =
        QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), QSize(64, 64));

    bar_ = std::make_unique<BarWindow>(hab_, cls_, dir_.filePath("barhost.conf"), BarConfig{});
    bar_->setIcon(appIcon(hab_, cls_));
    ASSERT_TRUE(bar_->create(true));
    const QIcon icon = pmx::windowWidget(bar_->hwnd())->windowIcon();
    const QImage shown = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(64, 64));
    EXPECT_EQ(shown, expected);
    // Green digits on black: the picture is the face, not an empty square.
    EXPECT_EQ(rgb(shown, 0, 0), 0x000000u);
    EXPECT_GT(std::count_if(reinterpret_cast<const QRgb*>(shown.constBits()),
                            reinterpret_cast<const QRgb*>(shown.constBits()) + 64 * 64,
                            [](QRgb p) { return (p & 0xFFFFFFu) == 0x00FF00u; }),
              100);
}

} // namespace
