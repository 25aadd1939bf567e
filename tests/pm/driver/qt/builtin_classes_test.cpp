// Under the Qt driver the one table of built-in classes holds the core's
// rows and then the driver's: the title bar and the standard controls.
#include "support/pm_session.h"

#include "win/builtin_classes.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(QtBuiltinClasses, TheTableHoldsEveryBuiltinClassOnce) {
    pmtest::initPm();
    std::vector<ULONG> ids;
    for (const pm::BuiltinClass& row : pm::builtinClassTable()) {
        ids.push_back(row.wcId);
        const pm::WindowClass* cls =
            pm::findClass(reinterpret_cast<PCSZ>(static_cast<std::uintptr_t>(row.wcId)));
        ASSERT_NE(cls, nullptr) << std::hex << row.wcId << " was not registered";
        EXPECT_EQ(cls->proc, row.proc);
    }
    EXPECT_EQ(ids, (std::vector<ULONG>{WC_FRAME_ID, WC_MENU_ID, WC_TITLEBAR_ID, WC_BUTTON_ID,
                                       WC_STATIC_ID, WC_ENTRYFIELD_ID, WC_COMBOBOX_ID, WC_SLIDER_ID,
                                       WC_CALENDAR_ID}));
}
