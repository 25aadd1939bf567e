// Memory objects: DosAllocMem hands out zero-filled, page-aligned blocks and
// DosFreeMem takes back exactly the base address of a live one. Every object
// is committed at once, whatever the flags say.
#include "dos/memory.h"
#include "pm/bsedos.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

constexpr std::size_t kPageSize = 4096;

std::unordered_map<void*, std::size_t>& liveObjects() {
    static std::unordered_map<void*, std::size_t> objects;
    return objects;
}

} // namespace

APIRET DosAllocMem(PPVOID ppb, ULONG cb, ULONG) {
    if (!ppb || cb == 0) return ERROR_INVALID_PARAMETER;
    const std::size_t size = (static_cast<std::size_t>(cb) + kPageSize - 1) / kPageSize * kPageSize;
    void* p = std::aligned_alloc(kPageSize, size);
    if (!p) return ERROR_NOT_ENOUGH_MEMORY;
    std::memset(p, 0, size);
    liveObjects().emplace(p, size);
    *ppb = p;
    return NO_ERROR;
}

APIRET DosFreeMem(PVOID pb) {
    auto it = liveObjects().find(pb);
    if (it == liveObjects().end()) return ERROR_INVALID_ADDRESS;
    liveObjects().erase(it);
    std::free(pb);
    return NO_ERROR;
}

namespace pm {

std::size_t liveMemoryObjectCount() {
    return liveObjects().size();
}

} // namespace pm
