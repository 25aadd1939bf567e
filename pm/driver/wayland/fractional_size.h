// The device pixels of a surface at a fractional scale, as
// wp_fractional_scale_v1 tells it: the scale in 120ths (120 = 1, 180 = 1.5).
#pragma once

#include <cstdint>

namespace pm::wayland {

// Device pixels for `units` surface units at `scale120` 120ths of a pixel a
// unit: the product rounded half away from zero.
int32_t deviceLength(int32_t units, uint32_t scale120);

} // namespace pm::wayland
