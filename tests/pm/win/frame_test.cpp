// WinCreateStdWindow on the window core alone: the frame's parts at their
// places. The null driver brings no title bar class, so the frame has none.
#include "core_fixture.h"

#include <vector>

namespace {

std::vector<LONG> placeOf(HWND hwnd) {
    SWP s{};
    if (!WinQueryWindowPos(hwnd, &s)) return {};
    return {s.x, s.y, s.cx, s.cy};
}

TEST_F(CoreTest, WithoutFlagsOnlyTheClientFillsTheFrame) {
    ULONG fcf = 0;
    HWND client = NULLHANDLE;
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, kRecClass, "", 0, NULLHANDLE, 1, &client);
    ASSERT_NE(frame, NULLHANDLE);
    WinSetWindowPos(frame, NULLHANDLE, 0, 0, 50, 40, SWP_SIZE);
    EXPECT_EQ(WinWindowFromID(frame, FID_TITLEBAR), NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(frame, FID_SYSMENU), NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
    EXPECT_EQ(placeOf(client), (std::vector<LONG>{0, 0, 50, 40}));
    WinDestroyWindow(frame);
}

TEST_F(CoreTest, SystemMenuAndClientInPlaceInsideTheDialogBorder) {
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU;
    HWND client = NULLHANDLE;
    WinGetLastError(hab);
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, FS_DLGBORDER, &fcf, kRecClass, "Clock", 0,
                                          NULLHANDLE, 7, &client);
    ASSERT_NE(frame, NULLHANDLE);
    EXPECT_EQ(WinGetLastError(hab), 0u) << "no title bar, and no failure for it";
    WinSetWindowPos(frame, NULLHANDLE, 10, 20, 200, 100, SWP_MOVE | SWP_SIZE);
    // Border 4, the bar's 22 pixels at the top, the system-menu button square at its left.
    EXPECT_EQ(placeOf(WinWindowFromID(frame, FID_SYSMENU)), (std::vector<LONG>{4, 74, 22, 22}));
    EXPECT_EQ(WinWindowFromID(frame, FID_TITLEBAR), NULLHANDLE);
    EXPECT_EQ(placeOf(client), (std::vector<LONG>{4, 4, 192, 70}));
    WinDestroyWindow(frame);
}

} // namespace
