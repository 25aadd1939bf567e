/*
 * Scales lengths to device pixels in 64-bit integers, mirroring negatives since division
 * truncates: -5 at 180 gives -(960 / 120) = -8.
 */
#include "driver/wayland/fractional_size.h"

namespace pm::wayland {

int32_t deviceLength(int32_t units, uint32_t scale120) {
    const int64_t product = static_cast<int64_t>(units) * scale120;
    const int64_t rounded = product >= 0 ? (product + 60) / 120 : -((-product + 60) / 120);
    return static_cast<int32_t>(rounded);
}

} // namespace pm::wayland
