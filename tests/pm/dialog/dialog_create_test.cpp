// Dialogs made from template bytes: places in dialog units, malformed bytes.
#include "dialog_fixture.h"

#include "dialog_builder.h"
#include "win/dialog_units.h"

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
    // Both metrics go into every expected value below. If they were 0, all the products would be 0
    // and the comparisons would prove little.
    EXPECT_GT(u.charHeight, 10);
    const SWP frame = posOf(dlg);
    // A horizontal unit is a quarter of the average character width and a vertical one an eighth
    // of the character height. The product is taken before the division: with a width of 7, 10
    // units give 70 / 4 = 17, while dividing first would give 10.
    EXPECT_EQ(frame.x, 10 * u.avgCharWidth / 4);
    EXPECT_EQ(frame.y, 20 * u.charHeight / 8);
    EXPECT_EQ(frame.cx, 120 * u.avgCharWidth / 4);
    EXPECT_EQ(frame.cy, 90 * u.charHeight / 8);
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
    // The first two bytes, low byte first, now give the template a length of 4, while the data
    // behind them stays intact.
    tooSmall[0] = 4;
    tooSmall[1] = 0;
    EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, tooSmall.data(), nullptr),
              NULLHANDLE);
    EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, nullptr, nullptr), NULLHANDLE);
    EXPECT_EQ(pmx::handleCounts().windows, before);
}

TEST_F(DialogTest, UnknownItemClassDestroysTheWholeDialog) {
    auto spec = testDialogSpec();
    // The third item is the bad one, so two good items precede it in the template. The window
    // count then catches a frame or an earlier item left behind.
    spec.frame.children[2].className = "no.such.class";
    const auto bytes = pmres::buildDialogTemplate(spec);
    const auto before = pmx::handleCounts().windows;
    EXPECT_EQ(WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, bytes.data(), nullptr),
              NULLHANDLE);
    EXPECT_EQ(pmx::handleCounts().windows, before);
}
