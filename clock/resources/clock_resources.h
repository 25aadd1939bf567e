// The clock plug-in's menu and settings dialog, as data.
#pragma once

#include "dialog_builder.h"
#include "menu_builder.h"
#include "resource_file.h"

#include <vector>

namespace pmres {

MenuSpec clockMenuSpec();
DialogSpec clockDialogSpec();
// Menu ID_CLOCK_MENU and dialog ID_CLOCK_DIALOG, as packed into the module.
std::vector<Resource> clockResources();

} // namespace pmres
