// Dialogs made from template bytes: places in dialog units, malformed bytes.
#include "dialog_fixture.h"

#include "dialog_builder.h"
#include "pm/pmx_handle_counts.h"
#include "support/case_names.h"
#include "win/dialog_units.h"
#include "win/keep_inside.h"

using namespace pmtest;

namespace {
SWP posOf(HWND hwnd) {
    SWP s{};
    WinQueryWindowPos(hwnd, &s);
    return s;
}
} // namespace

TEST_F(DialogTest, FrameAndItemsArePlacedInDialogUnits) {
    const auto bytes = pmres::buildDialogTemplate(testDialogSpec());
    const HWND dlg = WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, bytes.data(), nullptr);
    ASSERT_NE(dlg, NULLHANDLE);
    const pm::DialogUnits u = pm::systemDialogUnits();
    // DejaVu Sans 9 pt at 96 dpi.
    EXPECT_GT(u.avgCharWidth, 4);
    EXPECT_GT(u.charHeight, 10);
    const SWP frame = posOf(dlg);
    EXPECT_EQ(frame.x, 10 * u.avgCharWidth / 4);
    EXPECT_EQ(frame.y, 20 * u.charHeight / 8);
    EXPECT_EQ(frame.cx, 120 * u.avgCharWidth / 4);
    // The title bar (22) comes on top of the template's height.
    EXPECT_EQ(frame.cy, 90 * u.charHeight / 8 + 22);
    const SWP title = posOf(WinWindowFromID(dlg, FID_TITLEBAR));
    EXPECT_EQ(title.y + title.cy, frame.cy - 4) << "under the 4-pixel dialog border";
    const SWP beta = posOf(WinWindowFromID(dlg, 12));
    EXPECT_EQ(beta.x, 8 * u.avgCharWidth / 4);
    EXPECT_EQ(beta.y, 50 * u.charHeight / 8);
    EXPECT_EQ(beta.cx, 40 * u.avgCharWidth / 4);
    EXPECT_EQ(beta.cy, 8 * u.charHeight / 8);
    EXPECT_TRUE(WinIsWindowVisible(dlg)) << "the template asks for WS_VISIBLE";
    WinDestroyWindow(dlg);
}

TEST_F(DialogTest, MalformedTemplatesCreateNothing) {
    auto bytes = pmres::buildDialogTemplate(testDialogSpec());
    const auto before = pmx::handleCounts().windows;
    auto tooSmall = bytes;
    tooSmall[0] = 4;
    tooSmall[1] = 0;
    EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, tooSmall.data(), nullptr),
              NULLHANDLE);
    EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, nullptr, nullptr), NULLHANDLE);
    EXPECT_EQ(pmx::handleCounts().windows, before);
}

TEST_F(DialogTest, UnknownItemClassDestroysTheWholeDialog) {
    auto spec = testDialogSpec();
    spec.frame.children[2].className = "no.such.class";
    const auto bytes = pmres::buildDialogTemplate(spec);
    const auto before = pmx::handleCounts().windows;
    EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, bytes.data(), nullptr),
              NULLHANDLE);
    EXPECT_EQ(pmx::handleCounts().windows, before);
}

// A dialog on the desktop comes up whole: placed as its template says when it
// fits, else moved just onto the screen (here the work area is all of it).
struct PlaceCase {
    const char* name;
    SHORT x, y;  // the template's place, dialog units
    bool right;  // true: expected flush with the right edge, else at the template's x
    bool top;    // true: expected flush with the top edge, else at the template's y
    bool left;   // expected at x 0
    bool bottom; // expected at y 0
};

using testnames::PrintTo; // a case prints as its own words

class DialogPlace : public DialogTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(DialogPlace, FrameStaysOnTheScreen) {
    const PlaceCase& c = GetParam();
    auto spec = testDialogSpec();
    spec.frame.x = c.x;
    spec.frame.y = c.y;
    const auto bytes = pmres::buildDialogTemplate(spec);
    const HWND dlg = WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, bytes.data(), nullptr);
    ASSERT_NE(dlg, NULLHANDLE);
    const pm::DialogUnits u = pm::systemDialogUnits();
    const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const SWP frame = posOf(dlg);
    const LONG wantX = c.left ? 0 : c.right ? cxScreen - frame.cx : c.x * u.avgCharWidth / 4;
    const LONG wantY = c.bottom ? 0 : c.top ? cyScreen - frame.cy : c.y * u.charHeight / 8;
    EXPECT_EQ(frame.x, wantX);
    EXPECT_EQ(frame.y, wantY);
    WinDestroyWindow(dlg);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogPlace,
    testing::Values(PlaceCase{"Inside", 10, 20, false, false, false, false},
                    PlaceCase{"PastTheRight", 2000, 20, true, false, false, false},
                    PlaceCase{"PastTheTop", 10, 2000, false, true, false, false},
                    PlaceCase{"PastTheLeftAndBottom", -50, -30, false, false, true, true},
                    PlaceCase{"FarOff", 32000, -32000, true, false, false, true}),
    testnames::caseName);

// The area docked bars leave: a window is moved as little as it takes, and one
// larger than the area keeps its top-left corner in it.
TEST(KeepInside, Table) {
    const RECTL area{200, 60, 1280, 800}; // a bar 200 wide at the left, 60 high at the bottom
    struct Case {
        POINTL pos;
        SIZEL size;
        POINTL want;
    };
    const Case cases[] = {
        {{300, 100}, {280, 389}, {300, 100}},   // inside: untouched
        {{215, 40}, {280, 389}, {215, 60}},     // under the bottom bar: lifted
        {{100, 300}, {280, 389}, {200, 300}},   // under the left bar: moved right
        {{1100, 500}, {280, 389}, {1000, 411}}, // past the top-right corner
        {{0, 0}, {2000, 1000}, {200, -200}},    // larger: the top-left corner kept
        {{-2147483647 - 1, 2147483647}, {280, 389}, {200, 411}},
    };
    for (const Case& c : cases) {
        const POINTL got = pm::keepInside(c.pos, c.size, area);
        EXPECT_EQ(got.x, c.want.x) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(got.y, c.want.y) << c.pos.x << "," << c.pos.y;
    }
}
