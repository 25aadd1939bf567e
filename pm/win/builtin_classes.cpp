#include "win/builtin_classes.h"

#include "driver/driver.h"
#include "pm/pmwin.h"
#include "win/frame.h"
#include "win/menu_window.h"
#include "win/window.h"

namespace pm {

namespace {

// The classes that need no display: a dialog's frame and a menu's items are data.
const BuiltinClass kCoreClasses[] = {
    {WC_FRAME_ID, frameProc, CS_FRAME, 0},
    {WC_MENU_ID, menuProc, 0, 0},
};

} // namespace

std::vector<BuiltinClass> builtinClassTable() {
    std::vector<BuiltinClass> table(std::begin(kCoreClasses), std::end(kCoreClasses));
    for (const BuiltinClass& row : driver().builtinClasses())
        table.push_back(row);
    return table;
}

void registerBuiltinClasses() {
    for (const BuiltinClass& row : builtinClassTable())
        registerPredefinedClass(row.wcId, row.proc, row.style, row.cbWindowData);
}

} // namespace pm
