/*
 * Keeps the loaded modules in one handle table that owns each Module, and the executable's own
 * resources in a separate cache filled on first use. Removing an entry does not close its dl
 * reference, so a caller must take dl out first and close it itself.
 */
#include "dos/module_table.h"

#include "dos/resource_elf.h"
#include "dos/resource_index.h"
#include "win/handles.h"

namespace pm {
namespace {

HandleTable<Module, HandleType::Module>& table() {
    static HandleTable<Module, HandleType::Module> t;
    return t;
}

} // namespace

HMODULE addModule(Module module) {
    return table().add(std::make_unique<Module>(std::move(module)));
}

Module* moduleFromHandle(HMODULE hmod) {
    return table().get(hmod);
}

HMODULE moduleFromDl(void* dl) {
    // A linear search; each handle comes from the table itself, so get() finds its module.
    for (HMODULE hmod : table().handles())
        if (table().get(hmod)->dl == dl) return hmod;
    return NULLHANDLE;
}

void removeModule(HMODULE hmod) {
    table().remove(hmod);
}

std::size_t moduleCount() {
    return table().size();
}

const std::vector<BYTE>& programResources() {
    static const std::vector<BYTE> resources = [] {
        std::vector<BYTE> bytes;
        std::string error;
        // Absent resources leave no bytes, which fail the check as damaged ones do: both end as an
        // empty vector.
        if (!readModuleResources("/proc/self/exe", &bytes, &error) ||
            !checkResourceFile(bytes, &error))
            bytes.clear();
        return bytes;
    }();
    return resources;
}

} // namespace pm
