// Dialog order and groups of sibling windows. The order is the parent's
// children from QW_TOP along QW_NEXT (a dialog creates its items in template
// order, each behind the last). A group runs from an item with WS_GROUP to the
// item before the next one; items ahead of the first WS_GROUP form a group too.
#pragma once

#include "pm/pmwin.h"

#include <vector>

namespace pm {

std::vector<HWND> siblingsInOrder(HWND hwnd);
// The group that holds hwnd, in dialog order (empty for a bad handle).
std::vector<HWND> dialogGroupOf(HWND hwnd);

} // namespace pm
