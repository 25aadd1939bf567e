// WinDlgBox: its result, the owner disabled while it runs, and the ways a
// dialog ends (WinDismissDlg, Escape, Enter, the system menu's Close,
// WM_QUIT, the owner's destruction).
#include "dialog_fixture.h"

#include "dialog_builder.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_messages.h"
#include "support/case_names.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWindow>

using namespace pmtest;

namespace {

HWND g_dlg = NULLHANDLE;

// Remembers the dialog at WM_INITDLG and records only what a test asks for.
void watchDialog(std::set<ULONG> keep) {
    setReply([keep](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG) g_dlg = hwnd;
        (void)keep;
        return std::nullopt;
    });
}

ULONG runDialog(HWND owner, void* params = nullptr) {
    return WinDlgBox(HWND_DESKTOP, owner, recordingDlgProc, NULLHANDLE, kTestDialogId, params);
}

std::vector<LoggedMsg> only(ULONG msg) {
    std::vector<LoggedMsg> out;
    for (const LoggedMsg& m : log().entries())
        if (m.msg == msg) out.push_back(m);
    return out;
}

} // namespace

TEST_F(DialogTest, ReturnsTheDismissResultWithTheOwnerDisabledMeanwhile) {
    Watchdog dog("WinDlgBox");
    watchDialog({});
    BOOL ownerEnabledInside = TRUE;
    int marker = 0;
    runLater([&] {
        ownerEnabledInside = WinIsWindowEnabled(owner_);
        WinDismissDlg(g_dlg, 42);
    });
    EXPECT_EQ(runDialog(owner_, &marker), 42u);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(WinIsWindowEnabled(owner_));
    EXPECT_FALSE(WinIsWindow(hab_, g_dlg)) << "WinDlgBox destroys the dialog";
    const auto init = only(WM_INITDLG);
    ASSERT_EQ(init.size(), 1u) << log().trace();
    EXPECT_EQ(init[0].hwnd, g_dlg);
    EXPECT_EQ(init[0].mp2, static_cast<MPARAM>(&marker));
    EXPECT_EQ(init[0].flags, unsigned{sent});
}

// A dismissal from a Qt event (a key or click handled by a control's widget)
// arrives while the loop waits for a PM message: the loop must end at once,
// not at the next message, or the owner stays disabled and eats the next click.
TEST_F(DialogTest, DismissedFromAQtEventEndsTheLoopAtOnce) {
    Watchdog dog("WinDlgBox");
    watchDialog({});
    runLater([&] { QTimer::singleShot(0, [] { WinDismissDlg(g_dlg, 42); }); });
    EXPECT_EQ(runDialog(owner_), 42u);
    EXPECT_FALSE(dog.fired());
    EXPECT_TRUE(WinIsWindowEnabled(owner_));
}

TEST_F(DialogTest, DismissedInsideInitDlgReturnsWithoutRunningTheLoop) {
    Watchdog dog("WinDlgBox");
    setReply([](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_INITDLG) return std::nullopt;
        WinDismissDlg(hwnd, 7);
        return MRESULT(nullptr);
    });
    bool ranInLoop = false;
    runLater([&] { ranInLoop = true; });
    EXPECT_EQ(runDialog(owner_), 7u);
    EXPECT_FALSE(ranInLoop) << "no message was dispatched by the dialog";
    EXPECT_TRUE(WinIsWindowEnabled(owner_));
    pmx::drainQueue(hab_);
    EXPECT_TRUE(ranInLoop);
}

namespace {
struct KeyCommand {
    const char* name;
    int key;
    USHORT id;
};

using testnames::PrintTo; // a case prints as its own words
const KeyCommand kKeyCommands[] = {
    {"Escape", Qt::Key_Escape, DID_CANCEL},
    {"Enter", Qt::Key_Return, DID_OK},
};
class DialogKeyCommand : public DialogTest, public ::testing::WithParamInterface<KeyCommand> {};
} // namespace

TEST_P(DialogKeyCommand, ReachesTheDialogProcedureAsPostedCommand) {
    Watchdog dog("WinDlgBox");
    watchDialog({});
    const KeyCommand& c = GetParam();
    runLater([&] {
        log().clear();
        press(c.key);
    });
    EXPECT_EQ(runDialog(owner_), c.id);
    const auto commands = only(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u) << log().trace();
    EXPECT_EQ(commands[0].hwnd, g_dlg);
    EXPECT_EQ(commands[0].flags, unsigned{posted});
    EXPECT_EQ(commands[0].mp1, MPFROMSHORT(c.id));
    EXPECT_EQ(commands[0].mp2, MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyCommand, ::testing::ValuesIn(kKeyCommands),
                         testnames::caseName);

TEST_F(DialogTest, SystemMenuCloseReachesTheDialogAsCancelFromTheMenu) {
    Watchdog dog("WinDlgBox with the system menu");
    watchDialog({});
    runLater([&] {
        QWidget* button = pmx::windowWidget(WinWindowFromID(g_dlg, FID_SYSMENU));
        ASSERT_NE(button, nullptr);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
        // Runs once the system menu's own loop is dispatching.
        runLater([] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "the system menu is not open";
            QAction* close = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QStringLiteral("&Close"))) close = a;
            ASSERT_NE(close, nullptr);
            log().clear();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
        });
    });
    EXPECT_EQ(runDialog(owner_), DID_CANCEL);
    log().onlyWindows({g_dlg});
    std::vector<LoggedMsg> seen;
    for (const LoggedMsg& m : log().entries())
        if (m.msg == WM_SYSCOMMAND || m.msg == WM_COMMAND) seen.push_back(m);
    MessageLog l;
    for (const auto& m : seen)
        l.add(m);
    EXPECT_TRUE(l.matches({
        {g_dlg, WM_SYSCOMMAND, posted, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, TRUE)},
        {g_dlg, WM_COMMAND, posted, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_MENU, TRUE)},
    }));
}

TEST_F(DialogTest, QuitInsideTheLoopEndsTheDialogAndIsPostedAgain) {
    Watchdog dog("WinDlgBox");
    watchDialog({});
    runLater([] { WinPostMsg(NULLHANDLE, WM_QUIT, MPFROMLONG(5), nullptr); });
    EXPECT_EQ(runDialog(owner_), DID_ERROR);
    EXPECT_TRUE(WinIsWindowEnabled(owner_));
    QMSG q{};
    ASSERT_TRUE(WinPeekMsg(hab_, &q, NULLHANDLE, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(q.mp1, MPFROMLONG(5));
}

TEST_F(DialogTest, DestroyingTheOwnerEndsAndDestroysTheDialog) {
    Watchdog dog("WinDlgBox");
    watchDialog({});
    runLater([&] { WinDestroyWindow(owner_); });
    EXPECT_EQ(runDialog(owner_), DID_ERROR);
    EXPECT_FALSE(WinIsWindow(hab_, g_dlg));
    EXPECT_FALSE(WinIsWindow(hab_, owner_));
}

TEST_F(DialogTest, CommandReachingTheDefaultProcedureDismissesWithItsValue) {
    Watchdog dog("WinDlgBox");
    watchDialog({});
    runLater([] { WinPostMsg(g_dlg, WM_COMMAND, MPFROMSHORT(1234), nullptr); });
    EXPECT_EQ(runDialog(owner_), 1234u);
}

TEST_F(DialogTest, BadInputFailsCleanly) {
    const auto before = pmx::handleCounts().windows;
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, owner_, recordingDlgProc, NULLHANDLE, 4321, nullptr),
              DID_ERROR);
    EXPECT_FALSE(WinDismissDlg(owner_, 1)) << "not a dialog";
    EXPECT_FALSE(WinDismissDlg(0x7777, 1));
    EXPECT_EQ(WinProcessDlg(owner_), DID_ERROR);
    EXPECT_EQ(
        WinLoadDlg(HWND_DESKTOP, 0x7777, recordingDlgProc, NULLHANDLE, kTestDialogId, nullptr),
        NULLHANDLE)
        << "an invalid owner";
    EXPECT_EQ(pmx::handleCounts().windows, before);
    EXPECT_TRUE(WinIsWindowEnabled(owner_));
}

// An owned dialog stays in front of its owner: its native window is transient
// for the owner's top-level window, also when the owner is a child (a clock
// in the bar), so that a window manager keeps it above an owner kept on top.
TEST_F(DialogTest, ShownInFrontOfItsOwnersTopLevelWindow) {
    const HWND child = WinCreateWindow(owner_, pmtest::recordingClass(hab_), "", WS_VISIBLE, 0, 0,
                                       10, 10, owner_, HWND_TOP, 5, nullptr, nullptr);
    const auto bytes = pmres::buildDialogTemplate(testDialogSpec());
    for (HWND owner : {owner_, child}) {
        const HWND dlg = WinCreateDlg(HWND_DESKTOP, owner, recordingDlgProc, bytes.data(), nullptr);
        ASSERT_NE(dlg, NULLHANDLE);
        QWindow* shown = pmx::windowWidget(dlg)->windowHandle();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->transientParent(), pmx::windowWidget(owner_)->windowHandle());
        // X11 gets WM_TRANSIENT_FOR only for a dialog's window.
        EXPECT_EQ(shown->type(), Qt::Dialog);
        WinDestroyWindow(dlg);
    }
    // Without an owner it stands alone.
    const HWND alone =
        WinCreateDlg(HWND_DESKTOP, NULLHANDLE, recordingDlgProc, bytes.data(), nullptr);
    ASSERT_NE(alone, NULLHANDLE);
    EXPECT_EQ(pmx::windowWidget(alone)->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(pmx::windowWidget(alone)->windowHandle()->type(), Qt::Window);
    WinDestroyWindow(alone);
}

// A window manager may keep a dock above its transients: the dialog of an
// owner kept on top is kept on top too, and only then.
TEST_F(DialogTest, KeptOnTopWhenItsOwnerIs) {
    const auto bytes = pmres::buildDialogTemplate(testDialogSpec());
    QWidget* owner = pmx::windowWidget(owner_);
    for (const bool onTop : {true, false}) {
        owner->setWindowFlags(owner->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
        owner->show();
        const HWND dlg =
            WinCreateDlg(HWND_DESKTOP, owner_, recordingDlgProc, bytes.data(), nullptr);
        ASSERT_NE(dlg, NULLHANDLE);
        EXPECT_EQ(pmx::windowWidget(dlg)->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        WinDestroyWindow(dlg);
    }
}
