// What a presentation space reports as drawn: separate boxes for parts far
// apart, one box for parts that meet, never more than four.
#include "gpi/dirty_boxes.h"
#include "support/case_names.h"
#include "support/pm_equality.h"
#include "support/pm_printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pm::DirtyBoxes;

struct DirtyCase {
    const char* name;
    std::vector<RECTL> added;
    std::vector<RECTL> boxes; // in the order kept
};

using testnames::PrintTo;

class DirtyBoxesTable : public ::testing::TestWithParam<DirtyCase> {};

TEST_P(DirtyBoxesTable, KeepsTheseBoxes) {
    DirtyBoxes dirty;
    for (const RECTL& r : GetParam().added)
        dirty.add(r);
    const auto kept = dirty.boxes();
    EXPECT_EQ(std::vector<RECTL>(kept.begin(), kept.end()), GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirtyBoxesTable,
    ::testing::Values(
        DirtyCase{"NothingDrawn", {}, {}},
        DirtyCase{"EmptyBoxesAreNotKept", {{5, 5, 5, 9}, {3, 4, 1, 8}}, {}},
        DirtyCase{"FarApartStaySeparate",
                  {{0, 0, 10, 10}, {40, 0, 50, 10}},
                  {{0, 0, 10, 10}, {40, 0, 50, 10}}},
        DirtyCase{"OverlappingJoin", {{0, 0, 10, 10}, {5, 5, 20, 12}}, {{0, 0, 20, 12}}},
        DirtyCase{"TouchingJoin", {{0, 0, 10, 10}, {10, 0, 15, 10}}, {{0, 0, 15, 10}}},
        // The third reaches both: all three become one.
        DirtyCase{
            "ABridgeJoinsTwo", {{0, 0, 10, 10}, {40, 0, 50, 10}, {8, 2, 42, 4}}, {{0, 0, 50, 10}}},
        DirtyCase{"FourAreKept",
                  {{0, 0, 2, 2}, {10, 0, 12, 2}, {20, 0, 22, 2}, {30, 0, 32, 2}},
                  {{0, 0, 2, 2}, {10, 0, 12, 2}, {20, 0, 22, 2}, {30, 0, 32, 2}}},
        // A fifth joins the box it grows least: the one at 30, next to it.
        DirtyCase{"AFifthJoinsTheNearest",
                  {{0, 0, 2, 2}, {10, 0, 12, 2}, {20, 0, 22, 2}, {30, 0, 32, 2}, {34, 0, 36, 2}},
                  {{0, 0, 2, 2}, {10, 0, 12, 2}, {20, 0, 22, 2}, {30, 0, 36, 2}}}),
    testnames::caseName);

TEST(DirtyBoxes, TheBoundsHoldThemAll) {
    DirtyBoxes dirty;
    EXPECT_EQ(dirty.bounds(), (RECTL{0, 0, 0, 0}));
    dirty.add(RECTL{3, 4, 5, 6});
    dirty.add(RECTL{30, 1, 31, 2});
    EXPECT_EQ(dirty.bounds(), (RECTL{3, 1, 31, 6}));
}

} // namespace
