// Memory objects: DosAllocMem hands out zero-filled, page-aligned blocks and
// DosFreeMem takes back exactly the base address of a live one. Every object
// is committed at once, whatever the flags say. Each object has its place in
// the handle space like every other object of the layer; the platform's
// calls name it by its base address, which maps to its handle.
#include "dos/memory.h"

#include "dos/dos_result.h"
#include "pm/bsedos.h"
#include "win/handles.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace pm {
namespace {

constexpr std::size_t kPageSize = 4096;

struct MemoryObject {
    explicit MemoryObject(void* b) : base(b) {}
    ~MemoryObject() { std::free(base); }
    MemoryObject(const MemoryObject&) = delete;
    MemoryObject& operator=(const MemoryObject&) = delete;
    void* base;
};

struct Memory {
    HandleTable<MemoryObject, HandleType::MemoryObject> objects;
    std::unordered_map<void*, ULONG> byBase;
};

Memory& memory() {
    static Memory m;
    return m;
}

} // namespace

std::size_t liveMemoryObjectCount() {
    return memory().objects.size();
}

} // namespace pm

namespace {

APIRET allocMem(PPVOID ppb, ULONG cb) {
    if (!ppb || cb == 0) return ERROR_INVALID_PARAMETER;
    const std::size_t size =
        (static_cast<std::size_t>(cb) + pm::kPageSize - 1) / pm::kPageSize * pm::kPageSize;
    void* p = std::aligned_alloc(pm::kPageSize, size);
    if (!p) return ERROR_NOT_ENOUGH_MEMORY;
    std::memset(p, 0, size);
    pm::Memory& m = pm::memory();
    const ULONG handle = m.objects.add(std::make_unique<pm::MemoryObject>(p)); // frees p when full
    if (handle == NULLHANDLE) return ERROR_NOT_ENOUGH_MEMORY;
    m.byBase.emplace(p, handle);
    *ppb = p;
    return NO_ERROR;
}

APIRET freeMem(PVOID pb) {
    pm::Memory& m = pm::memory();
    auto it = m.byBase.find(pb);
    if (it == m.byBase.end()) return ERROR_INVALID_ADDRESS;
    const ULONG handle = it->second;
    m.byBase.erase(it);
    m.objects.remove(handle); // frees the block
    return NO_ERROR;
}

} // namespace

APIRET DosAllocMem(PPVOID ppb, ULONG cb, ULONG) {
    return pm::dosResult(allocMem(ppb, cb));
}

APIRET DosFreeMem(PVOID pb) {
    return pm::dosResult(freeMem(pb));
}
