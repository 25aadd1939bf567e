#include "memory_policy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace barhost {

void keepLargeBlocksReturnable() {
#if defined(M_MMAP_THRESHOLD) // glibc's
    constexpr int kOwnPagesFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kOwnPagesFrom); // free space at the heap's end goes back too
#endif
}

void giveBackFreeMemory() {
#if defined(M_MMAP_THRESHOLD)
    malloc_trim(0);
#endif
}

} // namespace barhost
