#include "dos/module_table.h"

#include "dos/resource_elf.h"
#include "dos/resource_index.h"

#include <optional>

namespace pm {
namespace {

constexpr ULONG kTag = 0x6Du << 24; // 'm'
constexpr ULONG kTagMask = 0xFFu << 24;
constexpr ULONG kGenerationShift = 12;
constexpr ULONG kGenerationMask = 0xFFFu;
constexpr ULONG kSlotMask = 0xFFFu;
constexpr std::size_t kMaxSlots = kSlotMask; // slot numbers 1..4095

struct Slot {
    std::optional<Module> module;
    ULONG generation = 1;
};

std::vector<Slot>& slots() {
    static std::vector<Slot> table;
    return table;
}

HMODULE handleOf(std::size_t index, ULONG generation) {
    return kTag | ((generation & kGenerationMask) << kGenerationShift) |
           static_cast<ULONG>(index + 1);
}

Slot* slotOf(HMODULE hmod) {
    if ((hmod & kTagMask) != kTag) return nullptr;
    const ULONG slot = hmod & kSlotMask;
    if (slot == 0 || slot > slots().size()) return nullptr;
    Slot& s = slots()[slot - 1];
    if (!s.module || ((hmod >> kGenerationShift) & kGenerationMask) != s.generation) return nullptr;
    return &s;
}

} // namespace

HMODULE addModule(Module module) {
    auto& table = slots();
    std::size_t i = 0;
    while (i < table.size() && table[i].module)
        ++i;
    if (i == table.size()) {
        if (table.size() >= kMaxSlots) return NULLHANDLE;
        table.emplace_back();
    }
    table[i].module = std::move(module);
    return handleOf(i, table[i].generation);
}

Module* moduleFromHandle(HMODULE hmod) {
    Slot* s = slotOf(hmod);
    return s ? &*s->module : nullptr;
}

HMODULE moduleFromDl(void* dl) {
    const auto& table = slots();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].module && table[i].module->dl == dl) return handleOf(i, table[i].generation);
    return NULLHANDLE;
}

void removeModule(HMODULE hmod) {
    Slot* s = slotOf(hmod);
    if (!s) return;
    s->module.reset();
    // A new generation makes every copy of the old handle stale; 0 never
    // occurs so that no handle of a live module is a plain slot number.
    s->generation = (s->generation % kGenerationMask) + 1;
}

std::size_t moduleCount() {
    std::size_t n = 0;
    for (const auto& s : slots())
        n += s.module ? 1 : 0;
    return n;
}

const std::vector<BYTE>& programResources() {
    static const std::vector<BYTE> resources = [] {
        std::vector<BYTE> bytes;
        std::string error;
        if (!readModuleResources("/proc/self/exe", &bytes, &error) ||
            !checkResourceFile(bytes, &error))
            bytes.clear();
        return bytes;
    }();
    return resources;
}

} // namespace pm
