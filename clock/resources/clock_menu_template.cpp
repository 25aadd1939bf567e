/*
 * Describes the clock's pop-up menu and packs it, with the settings dialog, into the list of
 * resources that the generator receives.
 */
#include "clock_ids.h"
#include "clock_resources.h"
#include "pm/pmwin.h"

namespace pmres {

MenuSpec clockMenuSpec() {
    MenuSpec menu;
    menu.codepage = 866;
    menu.items = {
        {MIS_TEXT, 0, IDM_HOST_SETTINGS, "~BarHost settings", {}},
        {MIS_TEXT, 0, IDM_CLOCK_SETTINGS, "~Clock settings", {}},
        {MIS_SEPARATOR, MIA_DISABLED, 0xFFFF, "", {}},
        {MIS_TEXT, 0, IDM_HOST_EXIT, "~Exit BarHost", {}},
    };
    return menu;
}

// Menu and dialog share the number 1000; their resource types tell them apart.
std::vector<Resource> clockResources() {
    return {
        {RT_MENU, ID_CLOCK_MENU, buildMenuTemplate(clockMenuSpec())},
        {RT_DIALOG, ID_CLOCK_DIALOG, buildDialogTemplate(clockDialogSpec())},
    };
}

} // namespace pmres
