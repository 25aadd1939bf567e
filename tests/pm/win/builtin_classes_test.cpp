// The built-in classes of the window core alone: one table, registered at
// WinInitialize; the null driver brings no class of its own.
#include "core_fixture.h"

#include "pm/pmx_driver.h"
#include "pm/pmx_handle_counts.h"
#include "win/builtin_classes.h"
#include "win/dialog_units.h"
#include "win/window.h"

#include <vector>

namespace {

std::vector<ULONG> idsOf(const std::vector<pm::BuiltinClass>& table) {
    std::vector<ULONG> ids;
    for (const pm::BuiltinClass& row : table)
        ids.push_back(row.wcId);
    return ids;
}

TEST_F(CoreTest, TheNullDriversTableHoldsTheFrameAndTheMenu) {
    EXPECT_EQ(idsOf(pm::builtinClassTable()), (std::vector<ULONG>{WC_FRAME_ID, WC_MENU_ID}));
    EXPECT_EQ(pm::findClass(WC_FRAME)->style, CS_FRAME);
}

TEST_F(CoreTest, ClassesOfWidgetsAreNotThere) {
    for (PCSZ cls : {WC_TITLEBAR, WC_BUTTON, WC_STATIC, WC_ENTRYFIELD, WC_COMBOBOX, WC_SLIDER}) {
        WinGetLastError(hab);
        EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, cls, "", 0, 0, 0, 1, 1, 0, HWND_TOP, 1, 0, 0),
                  NULLHANDLE);
        EXPECT_EQ(WinGetLastError(hab), PMERR_INVALID_PARAMETER);
    }
    EXPECT_EQ(pmx::handleCounts().windows, 0u);
}

TEST_F(CoreTest, ANewSessionRegistersTheBuiltinClassesAgain) {
    ASSERT_TRUE(pm::registerPredefinedClass(WC_MENU_ID, recProc, 0, 4));
    ASSERT_TRUE(pm::registerPredefinedClass(WC_STATIC_ID, recProc, 0, 0));
    WinTerminate(hab);
    EXPECT_EQ(pm::findClass(WC_MENU), nullptr) << "WinTerminate forgets them";
    hab = WinInitialize(0);
    ASSERT_NE(pm::findClass(WC_MENU), nullptr);
    EXPECT_NE(pm::findClass(WC_MENU)->proc, &recProc);
    EXPECT_EQ(pm::findClass(WC_MENU)->cbWindowData, 0u);
    EXPECT_EQ(pm::findClass(WC_STATIC), nullptr);
}

// This program links the core alone: asking for the Qt driver gets the null
// driver, its font and its classes.
TEST_F(CoreTest, TheCoreAloneHasOnlyTheNullDriver) {
    WinTerminate(hab);
    pmx::selectDriver(pmx::DriverKind::Qt);
    hab = WinInitialize(0);
    const pm::DialogUnits units = pm::systemDialogUnits();
    EXPECT_EQ(units.avgCharWidth, 7);
    EXPECT_EQ(units.charHeight, 14);
    EXPECT_EQ(idsOf(pm::builtinClassTable()), (std::vector<ULONG>{WC_FRAME_ID, WC_MENU_ID}));
    WinTerminate(hab);
    pmx::selectDriver(pmx::DriverKind::Null);
    hab = WinInitialize(0);
}

} // namespace
