// The loaded modules, reached by checked HMODULE handles (win/handles.h): a
// freed, forged or other kind of handle finds nothing.
#pragma once

#include "dos/export_table.h"
#include "pm/os2def.h"

#include <cstddef>
#include <string>
#include <vector>

struct link_map;

namespace pm {

struct Module {
    void* dl = nullptr;               // one dlopen reference, owned
    const link_map* map = nullptr;    // the loader's record of the object
    std::string path;                 // the file the loader opened
    std::vector<BYTE> resources;      // checked resource file, empty when none
    std::vector<ExportEntry> exports; // its ordinals, empty when it has no table
    ULONG uses = 1;                   // loads not yet matched by a free
};

// NULLHANDLE when the table is full.
HMODULE addModule(Module module);
// nullptr for NULLHANDLE, a freed, a stale or a forged handle.
Module* moduleFromHandle(HMODULE hmod);
// The handle of the live module with this dlopen handle, or NULLHANDLE.
HMODULE moduleFromDl(void* dl);
void removeModule(HMODULE hmod);
std::size_t moduleCount();

// The resources of the program's own executable, which NULLHANDLE stands for.
const std::vector<BYTE>& programResources();

} // namespace pm
