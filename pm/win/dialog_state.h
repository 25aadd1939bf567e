// What a dialog frame keeps beside its window record: its modal loop and its
// result. The dialog code fills this in.
#pragma once

namespace pm {
struct DialogState {};
} // namespace pm
