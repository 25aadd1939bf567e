/*
 * Picks the program's or a module's resource bytes by handle and returns a pointer into them
 * without copying, so a module's data lasts only as long as its table entry.
 */
#include "dos/module_table.h"
#include "dos/resource_index.h"
#include "pm/pmx_resources.h"

namespace pmx {

bool findResource(HMODULE hmod, ULONG type, ULONG id, const BYTE** data, ULONG* size) {
    if (!data || !size) return false;
    const std::vector<BYTE>* resources = nullptr;
    if (hmod == NULLHANDLE) {
        resources = &pm::programResources();
    } else if (const pm::Module* module = pm::moduleFromHandle(hmod)) {
        resources = &module->resources;
    }
    std::span<const BYTE> found;
    // An unknown handle and a module without resources both end here as not found.
    if (!resources || resources->empty() || !pm::findInResourceFile(*resources, type, id, &found))
        return false;
    *data = found.data();
    *size = static_cast<ULONG>(found.size());
    return true;
}

} // namespace pmx
