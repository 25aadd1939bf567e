// The bar on a desktop of several monitors, as exact rectangles and strut
// values: which monitor it takes, which edges border another monitor, what a
// docked bar reserves, where it stands beside other docks, a bar stretched
// along its edge, and a grip kept on the monitors rather than on their box.
#include "monitor_geometry.h"
#include "support/pm_equality.h"

#include "support/case_names.h"
#include "support/pm_printers.h"
#include <gtest/gtest.h>

#include <ostream>

using namespace barhost;

namespace barhost {
// gtest compares whole vectors of Run with EXPECT_EQ, and the comparison inside std::vector finds
// this operator only through the namespace of Run. Moved into the unnamed namespace below, it
// would no longer be found there.
bool operator==(const Run& a, const Run& b) {
    return a.from == b.from && a.to == b.to;
}
// gtest finds this by the namespace of Run too, so a failed case prints "[0,408)". The round
// bracket is meant: `to` is the first place after the run.
void PrintTo(const Run& r, std::ostream* os) {
    *os << "[" << r.from << "," << r.to << ")";
}
} // namespace barhost

namespace {

using testnames::PrintTo;

// Two 1280x800 monitors side by side on one 2560x800 screen, the left one primary.
const RECTL kLeftArea{0, 0, 1280, 800};
// The two areas share the number 1280 but no pixel: xRight and yTop lie outside a rectangle, so x
// 1279 is the last column of the left monitor and 1280 the first of the right one.
const RECTL kRightArea{1280, 0, 2560, 800};
const RECTL kWideRoot{0, 0, 2560, 800};
// Cases refer to these lists by address and to a monitor by its index, so the order matters: 0 is
// the primary here, 1 the other. The same holds for kUneven and kStacked.
const std::vector<Monitor> kSideBySide{{"M1", kLeftArea, true}, {"M2", kRightArea, false}};

// A 1280x800 primary beside a taller 1920x1080 monitor, both at the screen's
// top: the desktop counts y up from the primary's bottom, so the taller one
// reaches 280 below it.
const RECTL kTallArea{1280, -280, 3200, 800};
// The box around both monitors. Its bottom is -280, not 0, so a strut at the bottom is counted
// from 280 below the primary. The box also holds a region on no monitor, under the primary.
const RECTL kTallRoot{0, -280, 3200, 800};
const std::vector<Monitor> kUneven{{"M1", kLeftArea, true}, {"M2", kTallArea, false}};

// One above the other: the lower one primary.
const std::vector<Monitor> kStacked{{"low", RECTL{0, 0, 1280, 800}, true},
                                    {"high", RECTL{0, 800, 1280, 1600}, false}};

// Builds the expected reservation from a plain list. As the cases below use it, the order is the
// depth at left, right, top and bottom, then a first and last place along each of these edges in
// the same order. Last places are inclusive, and left and right ones count down from the root's
// top. Places without a value stay zero; the list must not be longer than a Strut, since the copy
// has no bound of its own.
Strut strut(std::initializer_list<std::uint32_t> values) {
    Strut s{};
    std::copy(values.begin(), values.end(), s.begin());
    return s;
}

// The results are compared as addresses: the function has to return a pointer into the list it was
// given, not to a copy, so the pointer is good only as long as that list.
TEST(ChooseMonitor, TheNamedOneElseThePrimaryElseTheFirst) {
    EXPECT_EQ(chooseMonitor(kSideBySide, "M2"), &kSideBySide[1]);
    EXPECT_EQ(chooseMonitor(kSideBySide, "M1"), &kSideBySide[0]);
    EXPECT_EQ(chooseMonitor(kSideBySide, ""), &kSideBySide[0]);
    EXPECT_EQ(chooseMonitor(kSideBySide, "HDMI-9"), &kSideBySide[0]);
    EXPECT_EQ(chooseMonitor(kSideBySide, "m2"), &kSideBySide[0]); // names are exact
    const std::vector<Monitor> noPrimary{{"A", kLeftArea, false}, {"B", kRightArea, false}};
    EXPECT_EQ(chooseMonitor(noPrimary, ""), &noPrimary[0]);
    // With no monitor at all there is nothing to fall back on, so a caller has to expect null.
    EXPECT_EQ(chooseMonitor({}, "M1"), nullptr);
}

// The points are taken right at the borders: (1279, 799) is the last pixel of the left monitor,
// (1280, 0) already belongs to the right one, and x 2560 is one past the end of both.
TEST(MonitorHolding, ThePointsMonitorOrNone) {
    EXPECT_EQ(monitorHolding(kSideBySide, POINTL{1279, 799}), &kSideBySide[0]);
    EXPECT_EQ(monitorHolding(kSideBySide, POINTL{1280, 0}), &kSideBySide[1]);
    EXPECT_EQ(monitorHolding(kSideBySide, POINTL{2560, 0}), nullptr);
    EXPECT_EQ(monitorHolding(kUneven, POINTL{100, -10}), nullptr); // below the primary
    EXPECT_EQ(monitorHolding(kUneven, POINTL{1300, -10}), &kUneven[1]);
}

// `monitor` is an index into `monitors`, so that the monitor asked about is an element of the very
// list it is compared with.
struct InnerCase {
    const char* name;
    const std::vector<Monitor>* monitors;
    int monitor;
    DockEdge edge;
    bool inner;
};

class InnerEdges : public testing::TestWithParam<InnerCase> {};

TEST_P(InnerEdges, AreThoseWithAMonitorBeyond) {
    const InnerCase& c = GetParam();
    EXPECT_EQ(isInnerEdge(*c.monitors, (*c.monitors)[static_cast<std::size_t>(c.monitor)], c.edge),
              c.inner);
}

// An edge is inner as soon as part of it touches another monitor: the taller one's left edge is
// 1080 long and borders the primary only along its upper 800. Touching at a corner is not enough,
// as the primary's bottom shows: the taller monitor starts at x 1280, just where that edge ends.
INSTANTIATE_TEST_SUITE_P(
    Table, InnerEdges,
    testing::Values(InnerCase{"LeftsRight", &kSideBySide, 0, DockEdge::Right, true},
                    InnerCase{"LeftsLeft", &kSideBySide, 0, DockEdge::Left, false},
                    InnerCase{"LeftsTop", &kSideBySide, 0, DockEdge::Top, false},
                    InnerCase{"LeftsBottom", &kSideBySide, 0, DockEdge::Bottom, false},
                    InnerCase{"RightsLeft", &kSideBySide, 1, DockEdge::Left, true},
                    InnerCase{"RightsRight", &kSideBySide, 1, DockEdge::Right, false},
                    InnerCase{"RightsTop", &kSideBySide, 1, DockEdge::Top, false},
                    InnerCase{"Floating", &kSideBySide, 0, DockEdge::Floating, false},
                    // The taller monitor reaches below the primary, but not under it.
                    InnerCase{"PrimaryBottomBesideATallerOne", &kUneven, 0, DockEdge::Bottom,
                              false},
                    InnerCase{"TallersLeft", &kUneven, 1, DockEdge::Left, true},
                    InnerCase{"LowersTop", &kStacked, 0, DockEdge::Top, true},
                    InnerCase{"LowersBottom", &kStacked, 0, DockEdge::Bottom, false},
                    InnerCase{"HighersBottom", &kStacked, 1, DockEdge::Bottom, true},
                    InnerCase{"HighersRight", &kStacked, 1, DockEdge::Right, false}),
    testnames::caseName);

// `pos` is the bar's lower left corner with y counted up, so a 60 high bar at y 740 ends at the
// top of an 800 high monitor. `monitor` and `root` are in the same coordinates, while `want`
// counts inwards from the root's edges.
struct StrutCase {
    const char* name;
    DockEdge edge;
    POINTL pos;
    SIZEL bar;
    RECTL monitor;
    RECTL root;
    // Given by hand instead of asked from isInnerEdge, so that a failure here points to
    // monitorStrut alone.
    bool inner;
    Strut want;
};

class MonitorStruts : public testing::TestWithParam<StrutCase> {};

TEST_P(MonitorStruts, ReserveTheBarsStripOnItsMonitorOnly) {
    const StrutCase& c = GetParam();
    EXPECT_EQ(monitorStrut(c.edge, c.pos, c.bar, c.monitor, c.root, c.inner), c.want);
}

// Along the top, a 408 wide bar at x 1280 takes 1280 to 1687, the last place included. Along a
// side the count runs down from the root's top: the bar at y -280, 300 high, has its top at 20, so
// it takes 800 - 20 = 780 to 1079. An inner edge reserves nothing, because depth is counted from
// the root's edge: the first monitor's right bar would need 2560 - 1220 = 1340, which covers the
// whole second monitor.
INSTANTIATE_TEST_SUITE_P(
    Table, MonitorStruts,
    testing::Values(StrutCase{"TopOfTheSecond",
                              DockEdge::Top,
                              {1280, 740},
                              {408, 60},
                              kRightArea,
                              kWideRoot,
                              false,
                              strut({0, 0, 60, 0, 0, 0, 0, 0, 1280, 1687, 0, 0})},
                    StrutCase{"TopOfTheFirst",
                              DockEdge::Top,
                              {0, 740},
                              {408, 60},
                              kLeftArea,
                              kWideRoot,
                              false,
                              strut({0, 0, 60, 0, 0, 0, 0, 0, 0, 407, 0, 0})},
                    StrutCase{"BottomOfTheFirst",
                              DockEdge::Bottom,
                              {0, 0},
                              {408, 60},
                              kLeftArea,
                              kWideRoot,
                              false,
                              strut({0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 407})},
                    StrutCase{"LeftOfTheFirst",
                              DockEdge::Left,
                              {0, 672},
                              {60, 128},
                              kLeftArea,
                              kWideRoot,
                              false,
                              strut({60, 0, 0, 0, 0, 127, 0, 0, 0, 0, 0, 0})},
                    StrutCase{"RightOfTheSecond",
                              DockEdge::Right,
                              {2500, 672},
                              {60, 128},
                              kRightArea,
                              kWideRoot,
                              false,
                              strut({0, 60, 0, 0, 0, 0, 0, 127, 0, 0, 0, 0})},
                    StrutCase{"InnerRightOfTheFirst",
                              DockEdge::Right,
                              {1220, 672},
                              {60, 128},
                              kLeftArea,
                              kWideRoot,
                              true,
                              Strut{}},
                    StrutCase{"Floating",
                              DockEdge::Floating,
                              {0, 740},
                              {408, 60},
                              kLeftArea,
                              kWideRoot,
                              false,
                              Strut{}},
                    StrutCase{"SpanningTheFirstsTop",
                              DockEdge::Top,
                              {0, 740},
                              {1280, 60},
                              kLeftArea,
                              kWideRoot,
                              false,
                              strut({0, 0, 60, 0, 0, 0, 0, 0, 0, 1279, 0, 0})},
                    // Only what lies on its monitor is reserved along the edge.
                    StrutCase{"PastItsMonitorsEnd",
                              DockEdge::Top,
                              {1100, 740},
                              {408, 60},
                              kLeftArea,
                              kWideRoot,
                              false,
                              strut({0, 0, 60, 0, 0, 0, 0, 0, 1100, 1279, 0, 0})},
                    // Counted from the root's bottom, 280 below the primary's.
                    StrutCase{"BottomOfAShorterPrimary",
                              DockEdge::Bottom,
                              {0, 0},
                              {400, 60},
                              kLeftArea,
                              kTallRoot,
                              false,
                              strut({0, 0, 0, 340, 0, 0, 0, 0, 0, 0, 0, 399})},
                    StrutCase{"RightOfTheTallerOne",
                              DockEdge::Right,
                              {3140, -280},
                              {60, 300},
                              kTallArea,
                              kTallRoot,
                              false,
                              strut({0, 60, 0, 0, 0, 0, 780, 1079, 0, 0, 0, 0})}),
    testnames::caseName);

// The struts are in root coordinates, the runs wanted are not: they count from the monitor's own
// left end, or from its top for a side, and their end is exclusive.
struct RunsCase {
    const char* name;
    std::vector<Strut> struts;
    DockEdge edge;
    RECTL monitor;
    RECTL root;
    std::vector<Run> want;
};

class TakenRuns : public testing::TestWithParam<RunsCase> {};

TEST_P(TakenRuns, AreTheOtherDocksOnThisEdgeOfThisMonitor) {
    const RunsCase& c = GetParam();
    EXPECT_EQ(takenRuns(c.struts, c.edge, c.monitor, c.root), c.want);
}

// Places 0 to 407 inclusive become the run [0,408).
const Strut kTopOfFirst = strut({0, 0, 60, 0, 0, 0, 0, 0, 0, 407, 0, 0});
// The second monitor starts at 1280, so 1380 to 1579 becomes [100,300) on it, and nothing on the
// first.
const Strut kTopOfSecond = strut({0, 0, 30, 0, 0, 0, 0, 0, 1380, 1579, 0, 0});
const Strut kLeftOfFirst = strut({50, 0, 0, 0, 100, 299, 0, 0, 0, 0, 0, 0});

// The joined case gives its struts out of order, 300 to 499 before 0 to 407, and still wants
// sorted runs: the two overlap and become [0,500), while 900 to 999 stays apart. With the largest
// numbers, adding one to the inclusive end would wrap to 0 in 32 bits, so it has to be widened or
// cut to the monitor first. A bottom strut of 340 reaches 60 into the primary, after the 280 below
// it, and so counts.
INSTANTIATE_TEST_SUITE_P(
    Table, TakenRuns,
    testing::Values(
        RunsCase{"OneOnTheFirst",
                 {kTopOfFirst, kTopOfSecond},
                 DockEdge::Top,
                 kLeftArea,
                 kWideRoot,
                 {{0, 408}}},
        RunsCase{"OneOnTheSecond",
                 {kTopOfFirst, kTopOfSecond},
                 DockEdge::Top,
                 kRightArea,
                 kWideRoot,
                 {{100, 300}}},
        RunsCase{"NoneAtTheBottom",
                 {kTopOfFirst, kTopOfSecond},
                 DockEdge::Bottom,
                 kLeftArea,
                 kWideRoot,
                 {}},
        RunsCase{
            "ASideFromTheTop", {kLeftOfFirst}, DockEdge::Left, kLeftArea, kWideRoot, {{100, 300}}},
        RunsCase{"OverlappingOnesJoined",
                 {strut({0, 0, 20, 0, 0, 0, 0, 0, 300, 499, 0, 0}), kTopOfFirst,
                  strut({0, 0, 20, 0, 0, 0, 0, 0, 900, 999, 0, 0})},
                 DockEdge::Top,
                 kLeftArea,
                 kWideRoot,
                 {{0, 500}, {900, 1000}}},
        // 200 up from the root's bottom stays in the 280 below the primary.
        RunsCase{"ShortOfTheMonitor",
                 {strut({0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 399})},
                 DockEdge::Bottom,
                 kLeftArea,
                 kTallRoot,
                 {}},
        // A strut of the largest numbers reserves the whole edge, no more.
        RunsCase{"LargestNumbers",
                 {strut({0, 0, 0xFFFFFFFFu, 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0})},
                 DockEdge::Top,
                 kRightArea,
                 kWideRoot,
                 {{0, 1280}}},
        RunsCase{"ReachingIntoTheMonitor",
                 {strut({0, 0, 0, 340, 0, 0, 0, 0, 0, 0, 0, 399})},
                 DockEdge::Bottom,
                 kLeftArea,
                 kTallRoot,
                 {{0, 400}}}),
    testnames::caseName);

// `taken` has the form takenRuns returns: offsets from the start of the edge, with the end
// exclusive.
struct StartCase {
    const char* name;
    LONG length;
    BarAlign align;
    std::vector<Run> taken;
    LONG want;
};

class StartOnEdge : public testing::TestWithParam<StartCase> {};

TEST_P(StartOnEdge, IsTheAlignedPlaceOrTheFreeOneNearest) {
    const StartCase& c = GetParam();
    // The edge is 1280 long in each case, the width of the side by side monitors.
    EXPECT_EQ(startOnEdge(c.length, 1280, c.align, c.taken), c.want);
}

// Centred is (1280 - 408) / 2 = 436, at the end 1280 - 408 = 872. When 436 to 844 is taken, the
// free places 28 and 844 are both 408 away, and the tie goes to the one nearer the start. The gap
// from 200 to 250 takes a bar of 40 but not one of 300, which goes on to 700. With no room
// anywhere the bar keeps its aligned place and overlaps; one longer than the edge starts at 0, not
// at -220.
INSTANTIATE_TEST_SUITE_P(
    Table, StartOnEdge,
    testing::Values(StartCase{"Start", 408, BarAlign::Start, {}, 0},
                    StartCase{"Center", 408, BarAlign::Center, {}, 436},
                    StartCase{"End", 408, BarAlign::End, {}, 872},
                    StartCase{"StartBesideOneThere", 408, BarAlign::Start, {{0, 408}}, 408},
                    StartCase{"EndBesideOneThere", 408, BarAlign::End, {{872, 1280}}, 464},
                    StartCase{
                        "CenterTakenGoesToTheNearerStart", 408, BarAlign::Center, {{436, 844}}, 28},
                    StartCase{"StartPastTwo", 300, BarAlign::Start, {{0, 200}, {250, 700}}, 700},
                    StartCase{"IntoAGapThatFits", 40, BarAlign::Start, {{0, 200}, {250, 700}}, 200},
                    StartCase{"NoRoomLeft", 408, BarAlign::End, {{0, 1280}}, 872},
                    StartCase{"LongerThanTheEdge", 1500, BarAlign::End, {}, 0}),
    testnames::caseName);

// The last argument is a place as startOnEdge gives it: from the left on top and bottom, from the
// top down on the sides. The result is a lower left corner, so a side has to turn it round: 800 -
// 100 - 128 = 572.
TEST(DockedCorner, IsOnTheMonitorsEdgeAtItsPlaceAlong) {
    EXPECT_EQ(dockedCorner(DockEdge::Top, kRightArea, SIZEL{408, 60}, 0), (POINTL{1280, 740}));
    EXPECT_EQ(dockedCorner(DockEdge::Bottom, kLeftArea, SIZEL{408, 60}, 872), (POINTL{872, 0}));
    EXPECT_EQ(dockedCorner(DockEdge::Left, kLeftArea, SIZEL{60, 128}, 100), (POINTL{0, 572}));
    EXPECT_EQ(dockedCorner(DockEdge::Right, kLeftArea, SIZEL{60, 128}, 0), (POINTL{1220, 672}));
    EXPECT_EQ(dockedCorner(DockEdge::Right, kTallArea, SIZEL{60, 300}, 0), (POINTL{3140, 500}));
}

TEST(EdgeLength, IsTheWidthOrTheHeight) {
    EXPECT_EQ(edgeLength(kTallArea, DockEdge::Top), 1920);
    EXPECT_EQ(edgeLength(kTallArea, DockEdge::Right), 1080);
}

// Relies on the defaults of BarConfig for the clock. With the grip of 8 the bar is 408x60 as a row
// and 400x68 as a stack, and the numbers in the tests below follow from that.
BarConfig oneClock(DockEdge edge) {
    BarConfig c;
    c.edge = edge;
    return c; // one 400x60 clock
}

// The grip stays at the left end, and the clocks are aligned in what remains: (1280 - 8 - 400) / 2
// = 436 after the grip, which is x 444. spanBar changes the geometry it is given, so each
// alignment starts from a fresh layout.
TEST(SpanBar, StretchesARowWithItsClocksWhereTheyAlign) {
    BarGeometry g = layoutBar(oneClock(DockEdge::Top), 1.0);
    spanBar(g, 1280, BarAlign::Center);
    EXPECT_EQ(g.size.cx, 1280);
    EXPECT_EQ(g.size.cy, 60);
    EXPECT_EQ(g.grip, (RECTL{0, 0, 8, 60}));
    EXPECT_EQ(g.clocks, (std::vector<RECTL>{{444, 0, 844, 60}}));
    BarGeometry end = layoutBar(oneClock(DockEdge::Top), 1.0);
    spanBar(end, 1280, BarAlign::End);
    EXPECT_EQ(end.clocks, (std::vector<RECTL>{{880, 0, 1280, 60}}));
}

// With y counted up, the start of a stack is its top: the grip takes 792 to 800 and the clock
// hangs right below it, from 732. Aligned at the end, the clock goes down to 0 while the grip
// stays at the top.
TEST(SpanBar, StretchesAStackWithItsGripAtTheTop) {
    BarGeometry start = layoutBar(oneClock(DockEdge::Left), 1.0);
    ASSERT_EQ(start.size.cy, 68);
    spanBar(start, 800, BarAlign::Start);
    EXPECT_EQ(start.size.cx, 400);
    EXPECT_EQ(start.size.cy, 800);
    EXPECT_EQ(start.grip, (RECTL{0, 792, 400, 800}));
    EXPECT_EQ(start.clocks, (std::vector<RECTL>{{0, 732, 400, 792}}));
    BarGeometry end = layoutBar(oneClock(DockEdge::Left), 1.0);
    spanBar(end, 800, BarAlign::End);
    EXPECT_EQ(end.grip, (RECTL{0, 792, 400, 800}));
    EXPECT_EQ(end.clocks, (std::vector<RECTL>{{0, 0, 400, 60}}));
}

// No length is left over to share out, so even the end alignment leaves the clock at 8, right
// after the grip.
TEST(SpanBar, LeavesABarAsLongAsTheEdgeAlone) {
    BarGeometry g = layoutBar(oneClock(DockEdge::Top), 1.0);
    spanBar(g, 408, BarAlign::End);
    EXPECT_EQ(g.size.cx, 408);
    EXPECT_EQ(g.clocks, (std::vector<RECTL>{{8, 0, 408, 60}}));
}

// Both points are the lower left corner of the whole bar, not of the grip; in this layout the two
// are the same point.
struct GripCase {
    const char* name;
    POINTL pos;
    const std::vector<Monitor>* monitors;
    POINTL want;
};

class GripOnMonitors : public testing::TestWithParam<GripCase> {};

TEST_P(GripOnMonitors, KeepsTheGripWholeOnTheNearestMonitor) {
    const GripCase& c = GetParam();
    BarGeometry g = layoutBar(oneClock(DockEdge::Floating), 1.0); // 408x60, grip 8x60
    std::vector<RECTL> areas;
    // Only the areas are passed on: names and the primary mark play no part in where the grip may
    // be.
    for (const Monitor& m : *c.monitors)
        areas.push_back(m.area);
    EXPECT_EQ(keepGripOnMonitors(c.pos, g, areas), c.want);
}

// Only the 8x60 grip is held: past the right end the bar stops at 2560 - 8 = 2552 with its clock
// off the screen, and from y 900 it comes down to 800 - 60 = 740. Under the primary, going up 200
// is shorter than going right to x 1280, so only y changes. The same y of -200 is kept at x 1500,
// where the taller monitor reaches down to -280.
INSTANTIATE_TEST_SUITE_P(
    Table, GripOnMonitors,
    testing::Values(GripCase{"OnTheSecond", {1800, 300}, &kSideBySide, {1800, 300}},
                    GripCase{"PastTheSecondsRight", {2700, 300}, &kSideBySide, {2552, 300}},
                    GripCase{"PastTheFirstsCorner", {-50, 900}, &kSideBySide, {0, 740}},
                    // The rest of the bar may lie on the other monitor or off both.
                    GripCase{"AcrossTheSeam", {1000, 300}, &kSideBySide, {1000, 300}},
                    // Below the primary is on no monitor, though inside their box.
                    GripCase{"UnderTheShorterPrimary", {100, -200}, &kUneven, {100, 0}},
                    GripCase{"OnTheTallerOnesLowPart", {1500, -200}, &kUneven, {1500, -200}}),
    testnames::caseName);

} // namespace
