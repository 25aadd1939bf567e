// Dialogs on the window core alone: made from template bytes, placed in the
// null driver's dialog units, run modally and dismissed from the keyboard.
#include "core_fixture.h"

#include "dialog_builder.h"
#include "support/case_names.h"

namespace {

constexpr USHORT kFirst = 11;
constexpr USHORT kSecond = 12;

// A frame with a system menu and a title bar, and two items of the test class.
std::vector<BYTE> twoItemDialog(ULONG frameStyle) {
    pmres::DialogSpec spec;
    spec.frame.classId = WC_FRAME_ID;
    spec.frame.text = "Core";
    // The caller decides through frameStyle whether the dialog starts visible; the border is fixed
    // because the expected places count on its 4 pixels.
    spec.frame.style = frameStyle | FS_DLGBORDER;
    spec.frame.x = 10;
    spec.frame.y = 20;
    spec.frame.cx = 120;
    spec.frame.cy = 90;
    spec.frame.id = 1;
    spec.frame.ctlData = pmres::frameCtlData(FCF_TITLEBAR | FCF_SYSMENU);
    // The tuples must share one type to form the list, so y is a plain int here and is narrowed to
    // SHORT below.
    for (const auto& [id, y, style] :
         {std::tuple{kFirst, 60, WS_TABSTOP | WS_GROUP}, std::tuple{kSecond, 50, WS_TABSTOP}}) {
        pmres::DialogItemSpec item;
        item.className = kRecClass;
        item.style = WS_VISIBLE | style;
        item.x = 8;
        item.y = static_cast<SHORT>(y);
        item.cx = 40;
        item.cy = 8;
        item.id = id;
        spec.frame.children.push_back(item);
    }
    return pmres::buildDialogTemplate(spec);
}

// Gives the place as one vector, so a single comparison checks all four numbers and a failure
// prints them together.
std::vector<LONG> placeOf(HWND hwnd) {
    SWP s{};
    WinQueryWindowPos(hwnd, &s);
    return {s.x, s.y, s.cx, s.cy};
}

TEST_F(CoreTest, DialogIsPlacedInTheNullDriversDialogUnits) {
    const auto bytes = twoItemDialog(WS_VISIBLE);
    int params = 0;
    // Reading the last error also resets it, so the check after the creation sees errors from that
    // call alone.
    WinGetLastError(hab);
    const HWND dlg =
        WinCreateDlg(HWND_DESKTOP, NULLHANDLE, pmtest::recordingDlgProc, bytes.data(), &params);
    ASSERT_NE(dlg, NULLHANDLE);
    EXPECT_EQ(WinGetLastError(hab), 0u) << "made without a failure on the way";
    // 7 x 14 pixels: x * 7 / 4 and y * 14 / 8, and the title bar's 22 on top.
    EXPECT_EQ(placeOf(dlg), (std::vector<LONG>{17, 35, 210, 179}));
    // Items get no title bar allowance, and fractions are dropped: 60 * 14 / 8 is 105, while 50 *
    // 14 / 8 is 87.5 and becomes 87. Across, 8 * 7 / 4 is 14 and 40 * 7 / 4 is 70.
    EXPECT_EQ(placeOf(WinWindowFromID(dlg, kFirst)), (std::vector<LONG>{14, 105, 70, 14}));
    EXPECT_EQ(placeOf(WinWindowFromID(dlg, kSecond)), (std::vector<LONG>{14, 87, 70, 14}));
    // The button sits under the top border: 179 - 4 - 22 = 153.
    EXPECT_EQ(placeOf(WinWindowFromID(dlg, FID_SYSMENU)), (std::vector<LONG>{4, 153, 22, 22}));
    EXPECT_EQ(WinWindowFromID(dlg, FID_TITLEBAR), NULLHANDLE)
        << "the title bar is a Qt label: the null driver brings no such class";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, kFirst));
    // The key is sent to the dialog itself rather than to the focus item, and TRUE in reply says
    // it was used. Tab arrives as a virtual key with no character, so the low half of mp2 is 0.
    EXPECT_EQ(WinSendMsg(dlg, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY), MPFROM2SHORT(0, VK_TAB)),
              MRFROMLONG(TRUE));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, kSecond));
    WinDestroyWindow(dlg);
}

TEST_F(CoreTest, DialogGetsInitDlgWithTheFocusItemAndItsParameters) {
    const auto bytes = twoItemDialog(0);
    // The value does not matter: its address is what must come back in mp2 of WM_INITDLG.
    int params = 0;
    log.clear();
    const HWND dlg =
        WinCreateDlg(HWND_DESKTOP, NULLHANDLE, pmtest::recordingDlgProc, bytes.data(), &params);
    ASSERT_NE(dlg, NULLHANDLE);
    // Creation logs other messages as well, so WM_INITDLG is picked out and must occur exactly
    // once.
    std::vector<pmtest::LoggedMsg> initDlg;
    for (const pmtest::LoggedMsg& m : log.entries())
        if (m.msg == WM_INITDLG) initDlg.push_back(m);
    ASSERT_EQ(initDlg.size(), 1u) << log.trace();
    EXPECT_EQ(initDlg[0].hwnd, dlg);
    // The first item is the one due to get the focus, since it is the first with WS_TABSTOP.
    EXPECT_EQ(initDlg[0].mp1, MPFROMHWND(WinWindowFromID(dlg, kFirst)));
    EXPECT_EQ(initDlg[0].mp2, &params);
    EXPECT_EQ(initDlg[0].flags, unsigned{sent});
    EXPECT_FALSE(WinIsWindowVisible(dlg)) << "made hidden: the template has no WS_VISIBLE";
    WinDestroyWindow(dlg);
}

// result is checked twice: as the command id in the posted WM_COMMAND and as the return value of
// WinProcessDlg.
struct DialogKey {
    const char* name;
    USHORT vk;
    ULONG result;
};

using testnames::PrintTo; // a case prints as its own words

const DialogKey kDialogKeys[] = {
    {"EscapeCancels", VK_ESC, DID_CANCEL},
    {"EnterWithoutDefaultButtonIsOk", VK_ENTER, DID_OK},
};

class ModalDialog : public CoreTest, public ::testing::WithParamInterface<DialogKey> {};

TEST_P(ModalDialog, KeyEndsTheLoopWithItsResult) {
    // The template is hidden, so the first WM_SHOW in the log comes from the modal loop and not
    // from the creation.
    const auto bytes = twoItemDialog(0);
    const HWND owner = create(HWND_DESKTOP, 1);
    const HWND dlg =
        WinCreateDlg(HWND_DESKTOP, owner, pmtest::recordingDlgProc, bytes.data(), nullptr);
    ASSERT_NE(dlg, NULLHANDLE);
    log.onlyWindows({dlg});
    log.ignore(WM_PAINT);
    log.clear();
    const MPARAM key = MPFROM2SHORT(0, GetParam().vk);
    // The key must be in the queue before the loop starts, because WinProcessDlg does not return
    // until the dialog is dismissed and nothing else here would end it.
    WinPostMsg(dlg, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY), key);
    EXPECT_EQ(WinProcessDlg(dlg), GetParam().result);
    // The key does not end the loop directly: it posts a WM_COMMAND, and handling that dismisses
    // the dialog and hides it. FALSE in mp2 says the command did not come from the pointer.
    EXPECT_TRUE(log.matches({
        {dlg, WM_SHOW, sent, MPFROMSHORT(TRUE), MPVOID},
        {dlg, WM_CHAR, posted, MPFROMSHORT(KC_VIRTUALKEY), key},
        {dlg, WM_COMMAND, posted, MPFROMSHORT(GetParam().result),
         MPFROM2SHORT(CMDSRC_OTHER, FALSE)},
        {dlg, WM_SHOW, sent, MPFROMSHORT(FALSE), MPVOID},
    }));
    // Dismissal hides the dialog but leaves the window in existence, so the test still has to
    // destroy it.
    EXPECT_FALSE(WinIsWindowVisible(dlg));
    EXPECT_TRUE(WinIsWindowEnabled(owner)) << "the owner is enabled again";
    WinDestroyWindow(dlg);
}

INSTANTIATE_TEST_SUITE_P(Keys, ModalDialog, ::testing::ValuesIn(kDialogKeys), testnames::caseName);

} // namespace
