// Where a clock's calendar opens: away from the bar's edge, on the screen.
#include "calendar_place.h"

#include <gtest/gtest.h>

using namespace barhost;

namespace {

const RECTL kScreen{0, 0, 1024, 768};
const SIZEL kCalendar{260, 150};

struct PlaceCase {
    const char* name;
    RECTL clock;
    DockEdge edge;
    POINTL want;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(CalendarPlace, BesideTheClockOnTheScreen) {
    const POINTL at = calendarPlace(GetParam().clock, kCalendar, kScreen, GetParam().edge);
    EXPECT_EQ(at.x, GetParam().want.x);
    EXPECT_EQ(at.y, GetParam().want.y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalendarPlace,
    testing::Values(
        // Docked at the top: below the clock, its left edges lined up.
        PlaceCase{"top", {210, 728, 410, 768}, DockEdge::Top, {210, 578}},
        // At the right end of the screen it moves left to stay on it.
        PlaceCase{"top_right_end", {900, 728, 1020, 768}, DockEdge::Top, {764, 578}},
        PlaceCase{"bottom", {210, 0, 410, 40}, DockEdge::Bottom, {210, 40}},
        // Beside a side bar, top edges lined up; near the bottom it moves up.
        PlaceCase{"left", {0, 500, 200, 540}, DockEdge::Left, {200, 390}},
        PlaceCase{"left_low", {0, 40, 200, 80}, DockEdge::Left, {200, 0}},
        PlaceCase{"right", {824, 500, 1024, 540}, DockEdge::Right, {564, 390}},
        // Floating: below when it fits, else above.
        PlaceCase{"floating", {300, 400, 500, 440}, DockEdge::Floating, {300, 250}},
        PlaceCase{"floating_low", {300, 100, 500, 140}, DockEdge::Floating, {300, 140}},
        // A clock partly off the screen's left side: the calendar is not.
        PlaceCase{"off_left", {-50, 400, 150, 440}, DockEdge::Floating, {0, 250}}),
    [](const testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.name); });

} // namespace
