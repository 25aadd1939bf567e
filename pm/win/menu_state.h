// What a menu window keeps beside its window record: its items. The menu code
// fills this in.
#pragma once

namespace pm {
struct MenuState {};
} // namespace pm
