// The bar of real clocks as a desktop bar, headless: what it paints around and between its
// clocks, where the clocks and the bar go for each edge as the edge changes,
// its settings dialog's words and fields, and its icon.
#include "bar_fixture.h"

#include "app_icon.h"
#include "host_dialog.h"
#include "host_ids.h"
#include "support/scoped_tz.h"
#include "support/run_program.h"

#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_zone.h"
#include "support/focus_pictures.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>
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

class EdgeChange : public BarFixture, public testing::WithParamInterface<EdgeCase> {};

// From floating to the edge and back, on the one bar: every change shows at once.
TEST_P(EdgeChange, ArrangesAndPlacesAtOnce) {
    const EdgeCase& c = GetParam();
    Bar& bar = show(clocksOf({{100, 40}, {60, 20}}));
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
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(BarFixture, EightClocksStartWithTheGripOnTheScreen) {
    BarConfig c;
    c.clocks.resize(8);
    Bar& bar = show(c);
    SWP b = placeOf(bar.hwnd());
    EXPECT_EQ((std::vector<LONG>{b.x, b.y, b.cx, b.cy}), (std::vector<LONG>{0, 700, 3222, 60}));
}

// The bar's dialog, made from the program's own template, on the real bar.
class BarDialog : public BarFixture {
  protected:
    void open() {
        dlg_ = WinLoadDlg(HWND_DESKTOP, bar_->hwnd(), HostDlgProc, NULLHANDLE, ID_HOST_DIALOG,
                          bar_.get());
        ASSERT_NE(dlg_, NULLHANDLE);
    }
    void TearDown() override {
        if (dlg_) WinDestroyWindow(dlg_);
        BarFixture::TearDown();
    }
    std::string text(USHORT id) const {
        char buffer[64] = {};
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

TEST_F(BarDialog, SaysWhatEachFieldDoes) {
    show(clocksOf({{100, 40}, {60, 20}}));
    open();
    EXPECT_EQ(text(DID_HOST_COUNT_LABEL), "~Number of clocks");
    EXPECT_EQ(text(DID_HOST_WHICH_LABEL), "Clock to ~set up");
    EXPECT_EQ(listItem(DID_HOST_WHICH, 0), "Clock 1");
    EXPECT_EQ(listItem(DID_HOST_WHICH, 1), "Clock 2");
    EXPECT_EQ(text(DID_HOST_WIDTH_LABEL), "Its ~width in pixels");
    EXPECT_EQ(text(DID_HOST_HEIGHT_LABEL), "Its ~height in pixels");
    EXPECT_EQ(text(DID_HOST_EDGE_GROUP), "Place on the screen");
    EXPECT_EQ(text(DID_HOST_ON_TOP), "~Always above other windows");
    EXPECT_EQ(text(DID_HOST_WIDTH), "100");
    EXPECT_EQ(text(DID_HOST_ZONE_LABEL), "Its time ~zone");
    EXPECT_EQ(text(DID_HOST_SESSION), "Start at l~ogin");
}

// A zone typed in the field applies to the clock chosen as soon as it names a
// zone; the line below says what the clock shows, or why the text is not taken.
TEST_F(BarDialog, ZoneFieldChoosesTheClocksZone) {
    pmtest::ScopedTz tz;
    tz.set("UTC");
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(pmx::Instant{1715092897, 0}, 0));
    show(clocksOf({{100, 40}, {60, 20}}));
    open();
    EXPECT_EQ(text(DID_HOST_ZONE), "");
    EXPECT_EQ(text(DID_HOST_ZONE_STATE), "Empty: the system's, UTC (UTC+00:00)");
    WinSendDlgItemMsg(dlg_, DID_HOST_WHICH, LM_SELECTITEM, MPFROMLONG(1), MPFROMLONG(TRUE));
    struct Step {
        const char* typed;
        const char* zone; // the second clock's afterwards
        const char* state;
    };
    const Step steps[] = {
        {"asia/tok", "", "Not a time zone; the clock keeps its own"},
        {"asia/tokyo", "Asia/Tokyo", "UTC+09:00, Tuesday 7 May 2024"},
        {"Pacific/Chatham", "Pacific/Chatham", "UTC+12:45, Wednesday 8 May 2024"},
        {"Pacific/Chat", "Pacific/Chatham", "Not a time zone; the clock keeps its own"},
        {"", "", "Empty: the system's, UTC (UTC+00:00)"},
    };
    for (const Step& s : steps) {
        WinSetDlgItemText(dlg_, DID_HOST_ZONE, s.typed);
        pmx::drainQueue(hab_);
        EXPECT_EQ(bar_->currentConfig().clocks[1].timeZone.toStdString(), s.zone) << s.typed;
        EXPECT_EQ(pmx::windowTimeZone(clock(1)), s.zone) << s.typed;
        EXPECT_EQ(text(DID_HOST_ZONE_STATE), s.state) << s.typed;
    }
    EXPECT_EQ(bar_->currentConfig().clocks[0].timeZone, ""); // the first clock untouched
    WinSetDlgItemText(dlg_, DID_HOST_ZONE, "Asia/Kolkata");
    WinSendDlgItemMsg(dlg_, DID_HOST_WHICH, LM_SELECTITEM, MPFROMLONG(0), MPFROMLONG(TRUE));
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_ZONE), ""); // the first clock's own
    pmx::setClockSource(nullptr);
}

// "Start at login" writes the session's entry, and taking it off removes it.
TEST_F(BarDialog, StartAtLoginWritesAndRemovesTheEntry) {
    Bar& bar = show(clocksOf({{100, 40}}));
    const AutostartEntry entry =
        autostartEntry(dir_.filePath("cfg"), dir_.path(), "/usr/bin/barhost", QString(), QString());
    bar.setAutostartEntry(entry);
    open();
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg_, DID_HOST_SESSION, BM_QUERYCHECK, 0, 0)), 0);
    WinSendDlgItemMsg(dlg_, DID_HOST_SESSION, BM_CLICK, MPVOID, MPVOID);
    pmx::drainQueue(hab_);
    EXPECT_EQ(autostartState(entry), AutostartState::On);
    WinSendDlgItemMsg(dlg_, DID_HOST_SESSION, BM_CLICK, MPVOID, MPVOID);
    pmx::drainQueue(hab_);
    EXPECT_EQ(autostartState(entry), AutostartState::Off);
    EXPECT_FALSE(QFile::exists(entry.path));
}

// Typed key by key: each number in range takes effect; one past the largest
// size makes the largest, and the field shows it.
TEST_F(BarDialog, WidthFieldShowsTheWidthInForce) {
    show(clocksOf({{100, 40}}));
    open();
    const char* typed[] = {"1", "16", "163", "1638", "16385"};
    const LONG expect[] = {1, 16, 163, 1638, 16384};
    for (int i = 0; i < 5; ++i) {
        WinSetDlgItemText(dlg_, DID_HOST_WIDTH, typed[i]);
        pmx::drainQueue(hab_);
        EXPECT_EQ(bar_->currentConfig().clocks[0].width, expect[i]) << typed[i];
        EXPECT_EQ(placeOf(clock(0)).cx, expect[i]) << typed[i];
    }
    EXPECT_EQ(text(DID_HOST_WIDTH), "16384");
}

TEST_F(BarDialog, HalfTypedWidthGivesWayWhenTheFieldIsLeft) {
    show(clocksOf({{100, 40}}));
    open();
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, DID_HOST_WIDTH));
    WinSetDlgItemText(dlg_, DID_HOST_WIDTH, "");
    WinSetDlgItemText(dlg_, DID_HOST_WIDTH, "0");
    pmx::drainQueue(hab_);
    EXPECT_EQ(bar_->currentConfig().clocks[0].width, 100);
    EXPECT_EQ(text(DID_HOST_WIDTH), "0");
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, DID_HOST_HEIGHT));
    pmx::drainQueue(hab_);
    EXPECT_EQ(text(DID_HOST_WIDTH), "100");
}

TEST_F(BarDialog, AnEdgeChosenTakesEffectAtOnce) {
    Bar& bar = show(clocksOf({{100, 40}, {60, 20}}));
    open();
    WinSendDlgItemMsg(dlg_, DID_HOST_EDGE_LEFT, BM_CLICK, MPVOID, MPVOID);
    pmx::drainQueue(hab_);
    SWP b = placeOf(bar.hwnd());
    EXPECT_EQ((std::vector<LONG>{b.x, b.y, b.cx, b.cy}), (std::vector<LONG>{0, 730, 100, 70}));
    EXPECT_EQ(bar.currentConfig().edge, DockEdge::Left);
}

// Every stop of the bar's dialog shows the focus when Tab brings it there.
TEST_F(BarDialog, EveryTabStopShowsTheFocus) {
    show(clocksOf({{100, 40}, {60, 20}}));
    open();
    const HWND first = WinWindowFromID(dlg_, DID_HOST_COUNT);
    WinSetFocus(HWND_DESKTOP, first);
    pmx::drainQueue(hab_);
    int stops = 0;
    do {
        const QImage before = pmx::grabWindow(dlg_);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pmx::drainQueue(hab_);
        const HWND to = WinQueryFocus(HWND_DESKTOP);
        EXPECT_FALSE(pmtest::samePixels(before, pmx::grabWindow(dlg_), pmtest::shownRect(to)))
            << "no sign of the focus on " << WinQueryWindowUShort(to, QWS_ID);
        ++stops;
    } while (WinQueryFocus(HWND_DESKTOP) != first && stops < 40);
    EXPECT_GE(stops, 10) << "the dialog's tab stops: two lists, two fields, five places, "
                            "the check box and Close";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), first);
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

    bar_ = std::make_unique<Bar>(hab_, cls_, dir_.filePath("barhost.conf"), BarConfig{});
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
