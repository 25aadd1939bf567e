// Pop-up menus on the window core alone: the null driver takes a scripted
// choice, and the core posts it to the owner only when the menu offers it.
#include "core_fixture.h"

#include "menu_builder.h"
#include "null_driver_hooks.h"
#include "support/case_names.h"

namespace {

constexpr ULONG kPopupFlags = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD;

std::vector<BYTE> testMenu() {
    pmres::MenuSpec spec;
    spec.items = {
        {MIS_TEXT, 0, 1001, "~First", {}},
        {MIS_TEXT, 0, 1002, "~Second", {}},
        {MIS_SEPARATOR, MIA_DISABLED, 0xFFFF, "", {}},
        {MIS_TEXT, MIA_DISABLED, 1003, "~Disabled", {}},
    };
    return pmres::buildMenuTemplate(spec);
}

struct Choice {
    const char* name;
    std::vector<LONG> script; // empty: nothing scripted, the menu is dismissed
    LONG delivered;           // -1: no WM_COMMAND
};

using testnames::PrintTo; // a case prints as its own words

const Choice kChoices[] = {
    {"EnabledItem", {1002}, 1002}, {"DisabledItem", {1003}, -1}, {"Separator", {0xFFFF}, -1},
    {"NotInTheMenu", {4242}, -1},  {"Dismissed", {-1}, -1},      {"NothingScripted", {}, -1},
};

class PopupChoice : public CoreTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(PopupChoice, OnlyAnOfferedItemReachesTheOwner) {
    const HWND owner =
        WinCreateWindow(HWND_DESKTOP, kRecClass, "", 0, 100, 200, 50, 50, 0, HWND_TOP, 1, 0, 0);
    const auto bytes = testMenu();
    const HWND menu = WinCreateMenu(HWND_DESKTOP, bytes.data());
    ASSERT_NE(menu, NULLHANDLE);
    for (LONG id : GetParam().script)
        pmx::scriptNullMenuChoice(id);
    log.onlyWindows({owner});
    log.clear();
    EXPECT_EQ(WinPopupMenu(owner, owner, menu, 10, 20, 0, kPopupFlags), TRUE);
    pump();
    if (GetParam().delivered < 0)
        EXPECT_TRUE(log.matches({}));
    else
        EXPECT_TRUE(log.matches({{owner, WM_COMMAND, posted, MPFROMSHORT(GetParam().delivered),
                                  MPFROM2SHORT(CMDSRC_MENU, TRUE)}}));
    const auto popups = pmx::nullDriverPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].menu, menu);
    EXPECT_EQ(popups[0].at.x, 110);
    EXPECT_EQ(popups[0].at.y, 220);
    EXPECT_FALSE(popups[0].below);
    EXPECT_EQ(popups[0].from, owner);
    WinDestroyWindow(menu);
}

INSTANTIATE_TEST_SUITE_P(Choices, PopupChoice, ::testing::ValuesIn(kChoices), testnames::caseName);

// A menu loaded for no frame has no owner of its own: the driver learns the
// window it pops up from (its parent, else its owner), not only the pointer.
TEST_F(CoreTest, PopupTellsTheDriverTheWindowItPopsUpFrom) {
    const HWND parent = create(HWND_DESKTOP, 1);
    const HWND owner = create(HWND_DESKTOP, 2);
    const auto bytes = testMenu();
    const HWND menu = WinCreateMenu(HWND_DESKTOP, bytes.data());
    ASSERT_NE(menu, NULLHANDLE);
    EXPECT_EQ(WinPopupMenu(parent, owner, menu, 0, 0, 0, kPopupFlags), TRUE);
    EXPECT_EQ(WinPopupMenu(HWND_DESKTOP, owner, menu, 0, 0, 0, kPopupFlags), TRUE);
    const auto popups = pmx::nullDriverPopups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0].from, parent);
    EXPECT_EQ(popups[1].from, owner);
    WinDestroyWindow(menu);
}

TEST_F(CoreTest, PopupOfWhatIsNoMenuFails) {
    const HWND owner = create(HWND_DESKTOP, 1);
    EXPECT_EQ(WinPopupMenu(owner, owner, owner, 0, 0, 0, kPopupFlags), FALSE);
    EXPECT_EQ(WinGetLastError(hab), PMERR_INVALID_HWND);
    EXPECT_TRUE(pmx::nullDriverPopups().empty());
}

TEST_F(CoreTest, SystemMenuPopsUpBelowItsButtonAndCommandsTheFrame) {
    ULONG flags = FCF_SYSMENU;
    const HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "f", WS_VISIBLE, 40, 30, 200, 100,
                                       NULLHANDLE, HWND_TOP, 1, &flags, nullptr);
    ASSERT_NE(frame, NULLHANDLE);
    const HWND sysMenu = WinWindowFromID(frame, FID_SYSMENU);
    ASSERT_NE(sysMenu, NULLHANDLE);
    pmx::scriptNullMenuChoice(SC_CLOSE);
    // WM_SYSCOMMAND SC_CLOSE leads the frame (no client) to post itself WM_CLOSE.
    ASSERT_TRUE(pmtest::recordWindow(frame));
    pump(); // its first paint
    log.onlyWindows({frame});
    log.clear();
    EXPECT_EQ(WinSendMsg(sysMenu, WM_BUTTON1DOWN, MPVOID, MPVOID), MRFROMLONG(TRUE));
    pump();
    EXPECT_TRUE(log.matches({
        {frame, WM_SYSCOMMAND, posted, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, TRUE)},
        {frame, WM_CLOSE, posted, MPVOID, MPVOID},
    }));
    const auto popups = pmx::nullDriverPopups();
    ASSERT_EQ(popups.size(), 1u);
    // Its upper-left corner one pixel under the button: the frame has no
    // border here, so the button's lower edge is at 30 + 100 - 22.
    EXPECT_EQ(popups[0].at.x, 40);
    EXPECT_EQ(popups[0].at.y, 30 + 100 - 22 - 1);
    EXPECT_TRUE(popups[0].below);
}

} // namespace
