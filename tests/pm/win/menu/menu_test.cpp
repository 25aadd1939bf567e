// Menus from templates and WinPopupMenu: the choice arrives at the owner as a
// posted WM_COMMAND; separators and disabled items are never chosen.
#include "support/message_log.h"
#include "support/pm_session.h"
#include "support/recording_proc.h"
#include "support/run_later.h"
#include "support/watchdog.h"

#include "menu_builder.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/case_names.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace pmtest;

namespace {

// The constrain flags keep the menu on the screen, and the other two allow choosing with button 1
// and with the keyboard. The tables below add or remove single flags from this set.
constexpr ULONG kPopupFlags = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD;

// Positions 0 to 4 are two enabled items, a separator, a disabled item and an enabled one, so
// moving down from the second item has two entries to skip. The ~ marks the mnemonic and appears
// as & in the Qt menu.
std::vector<BYTE> testMenu() {
    pmres::MenuSpec spec;
    spec.items = {
        {MIS_TEXT, 0, 1001, "~First", {}},
        {MIS_TEXT, 0, 1002, "~Second", {}},
        {MIS_SEPARATOR, MIA_DISABLED, 0xFFFF, "", {}},
        {MIS_TEXT, MIA_DISABLED, 1003, "~Disabled", {}},
        {MIS_TEXT, 0, 1004, "~Last", {}},
    };
    return pmres::buildMenuTemplate(spec);
}

QMenu* openMenu() {
    // The cast gives null both when no popup is open and when the popup is not a menu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Expects the Qt spelling of the text, such as "&Last" for "~Last". Returns null if no action
// matches.
QAction* actionNamed(QMenu* menu, const char* text) {
    for (QAction* a : menu->actions())
        if (a->text() == QLatin1String(text)) return a;
    return nullptr;
}

// Sets up an owner window that records its messages and a menu built from the test template.
// Messages from the setup are drained and cleared, so the log starts empty and then shows only
// what reaches the owner.
class Menu : public PmTest {
  protected:
    void SetUp() override {
        PmTest::SetUp();
        owner_ = WinCreateWindow(HWND_DESKTOP, recordingClass(hab_), "", WS_VISIBLE, 100, 100, 80,
                                 60, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        bytes_ = testMenu();
        menu_ = WinCreateMenu(HWND_DESKTOP, bytes_.data());
        ASSERT_NE(menu_, NULLHANDLE);
        pmx::drainQueue(hab_);
        // Showing a popup and moving the mouse over it can cause paint and move messages, which
        // would upset the exact comparisons of the log.
        log().ignore(WM_PAINT);
        log().ignore(WM_MOUSEMOVE);
        log().onlyWindows({owner_});
        log().clear();
    }
    void TearDown() override {
        WinDestroyWindow(menu_);
        WinDestroyWindow(owner_);
        PmTest::TearDown();
    }
    BOOL popUp() { return WinPopupMenu(owner_, owner_, menu_, 10, 10, 0, kPopupFlags); }
    HWND owner_ = NULLHANDLE;
    HWND menu_ = NULLHANDLE;
    std::vector<BYTE> bytes_;
};

} // namespace

TEST_F(Menu, TemplateItemsAreKeptInOrder) {
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_QUERYITEMCOUNT, nullptr, nullptr)), 5u);
    const USHORT ids[] = {1001, 1002, 0xFFFF, 1003, 1004};
    for (SHORT i = 0; i < 5; ++i)
        EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu_, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), nullptr)),
                  ids[i]);
    // "~Second" is 7 characters, so with its terminator it fills the 8 bytes exactly. The returned
    // length leaves the terminator out.
    char text[8];
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_QUERYITEMTEXT, MPFROM2SHORT(1002, sizeof text),
                                    MPFROMP(text))),
              7u);
    EXPECT_STREQ(text, "~Second");
    EXPECT_EQ(static_cast<LONG>(
                  LONGFROMMR(WinSendMsg(menu_, MM_ITEMIDFROMPOSITION, MPFROMSHORT(5), nullptr))),
              MIT_ERROR);
}

TEST_F(Menu, ClickedItemArrivesAsPostedCommand) {
    Watchdog dog("WinPopupMenu");
    bool shown = false;
    // WinPopupMenu returns only once the menu has closed, so the clicks have to be scheduled
    // before the call and run while it waits. An ASSERT in the lambda leaves just the lambda, and
    // shown proves that it got past that point.
    runLater([&] {
        QMenu* m = openMenu();
        ASSERT_NE(m, nullptr);
        shown = true;
        EXPECT_EQ(m->actions().size(), 5);
        EXPECT_TRUE(m->actions()[2]->isSeparator());
        EXPECT_FALSE(actionNamed(m, "&Disabled")->isEnabled());
        QTest::mouseClick(m, Qt::LeftButton, {},
                          m->actionGeometry(actionNamed(m, "&Second")).center());
    });
    EXPECT_TRUE(popUp());
    EXPECT_TRUE(shown);
    EXPECT_EQ(openMenu(), nullptr);
    // The command is posted, not sent, so it reaches the log only when the queue is drained.
    pmx::drainQueue(hab_);
    EXPECT_TRUE(log().matches(
        {{owner_, WM_COMMAND, posted, MPFROMSHORT(1002), MPFROM2SHORT(CMDSRC_MENU, TRUE)}}));
}

namespace {
struct KeyChoice {
    const char* name;
    std::vector<int> keys;
    LONG chosen; // -1: nothing
    ULONG flags = kPopupFlags;
};

using testnames::PrintTo; // a case prints as its own words
// In the second case the first Down selects First, the next one Second, and the third passes over
// the separator and the disabled item to reach Last, 1004. A disabled item's mnemonic chooses
// nothing and leaves the menu open for Escape.
const KeyChoice kKeyChoices[] = {
    {"DownEnterIsFirst", {Qt::Key_Down, Qt::Key_Return}, 1001},
    {"DownsSkipSeparatorAndDisabled",
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
     1004},
    {"Mnemonic", {Qt::Key_L}, 1004},
    {"Escape", {Qt::Key_Escape}, -1},
    {"DisabledMnemonicThenEscape", {Qt::Key_D, Qt::Key_Escape}, -1},
    // Without PU_KEYBOARD the keys neither move nor choose; Escape still closes.
    {"NoKeysWithoutPuKeyboard",
     {Qt::Key_Down, Qt::Key_Return, Qt::Key_L, Qt::Key_Escape},
     -1,
     kPopupFlags & ~PU_KEYBOARD},
};
class MenuKeys : public Menu, public ::testing::WithParamInterface<KeyChoice> {};
} // namespace

TEST_P(MenuKeys, KeyboardChoosesOnlyEnabledItems) {
    Watchdog dog("WinPopupMenu");
    const KeyChoice& c = GetParam();
    runLater([&] {
        // The menu is looked up again for every key, because an earlier key may have closed it and
        // the old pointer must not be used then.
        for (int key : c.keys)
            if (QMenu* m = openMenu()) QTest::keyClick(m, static_cast<Qt::Key>(key));
    });
    // The result is TRUE even when Escape closes the menu: it says that the menu was shown, not
    // that an item was chosen.
    EXPECT_TRUE(WinPopupMenu(owner_, owner_, menu_, 10, 10, 0, c.flags));
    EXPECT_EQ(openMenu(), nullptr);
    pmx::drainQueue(hab_);
    if (c.chosen < 0)
        EXPECT_TRUE(log().matches({}));
    else
        EXPECT_TRUE(log().matches({{owner_, WM_COMMAND, posted, MPFROMSHORT(c.chosen),
                                    MPFROM2SHORT(CMDSRC_MENU, TRUE)}}));
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys, ::testing::ValuesIn(kKeyChoices), testnames::caseName);

namespace {
struct ButtonChoice {
    const char* name;
    ULONG flags;
    Qt::MouseButton button;
    bool chooses;
};
// A button that is not allowed leaves the menu open. In the last row no button flag is given at
// all, and then any button chooses.
const ButtonChoice kButtonChoices[] = {
    {"Button1ChoosesWhenAllowed", kPopupFlags, Qt::LeftButton, true},
    {"Button2IgnoredWhenOnlyButton1", kPopupFlags, Qt::RightButton, false},
    {"Button2ChoosesWhenAllowed", kPopupFlags | PU_MOUSEBUTTON2, Qt::RightButton, true},
    {"AnyButtonWhenNoneNamed", PU_KEYBOARD, Qt::RightButton, true},
};
class MenuButtons : public Menu, public ::testing::WithParamInterface<ButtonChoice> {};
} // namespace

TEST_P(MenuButtons, OnlyTheAllowedButtonsChoose) {
    Watchdog dog("WinPopupMenu");
    const ButtonChoice& c = GetParam();
    bool stillOpen = false;
    runLater([&] {
        QMenu* m = openMenu();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(m, c.button, {}, m->actionGeometry(actionNamed(m, "&Last")).center());
        stillOpen = openMenu() == m;
        // A menu that ignored the click must be closed here, or WinPopupMenu would go on waiting
        // until the watchdog steps in.
        if (stillOpen) QTest::keyClick(m, Qt::Key_Escape);
    });
    EXPECT_TRUE(WinPopupMenu(owner_, owner_, menu_, 10, 10, 0, c.flags));
    EXPECT_EQ(stillOpen, !c.chooses);
    pmx::drainQueue(hab_);
    if (c.chooses)
        EXPECT_TRUE(log().matches(
            {{owner_, WM_COMMAND, posted, MPFROMSHORT(1004), MPFROM2SHORT(CMDSRC_MENU, TRUE)}}));
    else
        EXPECT_TRUE(log().matches({}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtons, ::testing::ValuesIn(kButtonChoices),
                         testnames::caseName);

TEST_F(Menu, ClickOnADisabledItemKeepsTheMenuOpen) {
    Watchdog dog("WinPopupMenu");
    bool stillOpen = false;
    runLater([&] {
        QMenu* m = openMenu();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(m, Qt::LeftButton, {},
                          m->actionGeometry(actionNamed(m, "&Disabled")).center());
        // The click must neither choose the item nor close the menu, so Escape is needed to let
        // the call return.
        stillOpen = openMenu() == m;
        QTest::keyClick(m, Qt::Key_Escape);
    });
    EXPECT_TRUE(popUp());
    EXPECT_TRUE(stillOpen);
    pmx::drainQueue(hab_);
    EXPECT_TRUE(log().matches({}));
}

TEST_F(Menu, PopupStaysOnTheScreen) {
    Watchdog dog("WinPopupMenu");
    QRect where;
    runLater([&] {
        QMenu* m = openMenu();
        ASSERT_NE(m, nullptr);
        where = m->geometry();
        QTest::keyClick(m, Qt::Key_Escape);
    });
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    // The menu is asked to start 5 pixels from the right edge. On a screen 1920 wide that is x =
    // 1915, and a menu 21 wide would end at 1935, so it has to be moved left to end at 1919 or
    // before.
    EXPECT_TRUE(WinPopupMenu(HWND_DESKTOP, owner_, menu_, cx - 5, 2, 0, kPopupFlags));
    EXPECT_LE(where.right(), static_cast<int>(cx) - 1);
    EXPECT_GE(where.top(), 0);
    // Also proves that the lambda ran: a default QRect has width 0 but would pass the two checks
    // above.
    EXPECT_GT(where.width(), 20);
}

TEST_F(Menu, BadHandlesAndTemplatesFail) {
    EXPECT_FALSE(WinPopupMenu(owner_, owner_, NULLHANDLE, 0, 0, 0, kPopupFlags));
    EXPECT_FALSE(WinPopupMenu(owner_, owner_, owner_, 0, 0, 0, kPopupFlags)) << "not a menu";
    EXPECT_FALSE(WinPopupMenu(owner_, owner_, 0x5555, 0, 0, 0, kPopupFlags));
    EXPECT_EQ(WinCreateMenu(HWND_DESKTOP, nullptr), NULLHANDLE);
    auto bad = bytes_;
    bad[0] = 3; // smaller than the header
    bad[1] = 0;
    // Counted before the failing calls, so a window left behind by a half-built menu would show up
    // in the comparison at the end.
    const auto before = pmx::handleCounts().windows;
    EXPECT_EQ(WinCreateMenu(HWND_DESKTOP, bad.data()), NULLHANDLE);
    EXPECT_EQ(WinLoadMenu(HWND_DESKTOP, NULLHANDLE, 4242), NULLHANDLE);
    EXPECT_EQ(pmx::handleCounts().windows, before);
}

TEST_F(Menu, DestroyingTheMenuFreesItsWindow) {
    const auto before = pmx::handleCounts().windows;
    ASSERT_TRUE(WinDestroyWindow(menu_));
    EXPECT_EQ(pmx::handleCounts().windows, before - 1);
    EXPECT_FALSE(WinPopupMenu(owner_, owner_, menu_, 0, 0, 0, kPopupFlags));
    // Keeps TearDown from passing on the handle of the menu that is already destroyed.
    menu_ = NULLHANDLE;
}
