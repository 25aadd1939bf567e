// Clipping a figure to a rectangle before rasterising.
#include "gpi/polygon_clip.h"
#include "support/case_names.h"

#include <climits>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string text(const std::vector<pm::PointF>& poly) {
    std::ostringstream out;
    for (const pm::PointF& p : poly)
        out << '(' << p.x << ' ' << p.y << ')';
    return out.str();
}

struct ClipCase {
    const char* name;
    std::vector<POINTL> in;
    const char* out;
};

using testnames::PrintTo; // a case prints as its own words

class Clip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clip, AgainstTheBox0To10) {
    const ClipCase& c = GetParam();
    EXPECT_EQ(text(pm::clipFigure(c.in.data(), c.in.size(), 0, 0, 10, 10)), c.out);
}

// Kept corners stay in their order, and the edge from (5, 2) to (15, 2) is cut at (10, 2).
// HugeBand is 4294967295 wide, more than an int can hold, yet its cuts must land exactly on 0 and
// 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clip,
    ::testing::Values(
        ClipCase{"Inside", {{1, 1}, {9, 1}, {5, 9}}, "(1 1)(9 1)(5 9)"},
        ClipCase{"Outside", {{20, 20}, {30, 20}, {30, 30}}, ""},
        ClipCase{"CrossingRight", {{5, 2}, {15, 2}, {15, 4}, {5, 4}}, "(5 2)(10 2)(10 4)(5 4)"},
        ClipCase{"HugeBand",
                 {{INT_MIN, 2}, {INT_MAX, 2}, {INT_MAX, 4}, {INT_MIN, 4}},
                 "(0 2)(10 2)(10 4)(0 4)"},
        ClipCase{"Empty", {}, ""}),
    testnames::caseName);

} // namespace
