// The bar's settings dialog as data, and the program's resource set.
#pragma once

#include "dialog_builder.h"
#include "resource_file.h"

#include <vector>

namespace barhost {
pmres::DialogSpec hostDialogSpec();
std::vector<pmres::Resource> hostResources();
} // namespace barhost
