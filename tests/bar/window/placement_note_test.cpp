// The bar dialog's line about where the bar stands, word for word.
#include "placement_note.h"

#include "support/case_names.h"
#include <gtest/gtest.h>

using namespace barhost;

namespace {

// One state and the sentence it must give. The first monitor name comes into the text only when it
// is set and differs from the second: "M2" with "M1" puts "M2 is not there: " in front, while "M2"
// with "M2", or an empty first name, gives plain "On ...".
struct NoteCase {
    const char* name;
    PlacementState state;
    const char* want;
};

using testnames::PrintTo;

class PlacementNote : public testing::TestWithParam<NoteCase> {};

TEST_P(PlacementNote, SaysWhereTheBarStands) {
    EXPECT_EQ(placementNote(GetParam().state).toStdString(), GetParam().want);
}

// The four docked edges appear once each, so a swapped edge word fails a case. The first flag
// turns the strip sentence into the one about the other monitor. The second adds the closing
// sentence about smaller clocks, tried docked and floating because the words before it differ.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementNote,
    testing::Values(NoteCase{"FloatingOnThePrimary",
                             {"", "M1", DockEdge::Floating, false, false},
                             "On M1, floating"},
                    NoteCase{"DockedAtAnOuterEdge",
                             {"M2", "M2", DockEdge::Top, false, false},
                             "On M2: its top strip is kept free of windows"},
                    NoteCase{
                        "DockedAtAnInnerEdge",
                        {"", "M1", DockEdge::Right, true, false},
                        "On M1: its right edge meets another monitor, so no strip is kept free "
                        "(windows may go under the bar)"},
                    NoteCase{"ItsMonitorAway",
                             {"M2", "M1", DockEdge::Bottom, false, false},
                             "M2 is not there: on M1: its bottom strip is kept free of windows"},
                    NoteCase{"ShownSmaller",
                             {"", "M1", DockEdge::Left, false, true},
                             "On M1: its left strip is kept free of windows. The clocks are shown "
                             "smaller to fit"},
                    NoteCase{"FloatingShownSmaller",
                             {"", "M1", DockEdge::Floating, false, true},
                             "On M1, floating. The clocks are shown smaller to fit"}),
    testnames::caseName);

} // namespace
