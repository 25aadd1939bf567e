// A module's ordinals: the table that the build writes beside its resources
// from the module's definition file (its layout: export_format.h).
//
// The dynamic loader knows exports by name only; this table maps an ordinal
// to the name the loader is asked for.
#pragma once

#include "pm/os2def.h"

#include <span>
#include <string>
#include <vector>

namespace pm {

struct ExportEntry {
    ULONG ordinal = 0;
    std::string name;
};

// True with *out filled when the bytes are a well-formed table: every name
// inside the bytes, 1..255 characters, ordinals 1..65535 and each once.
// False with a reason otherwise.
bool readExportTable(std::span<const BYTE> bytes, std::vector<ExportEntry>* out,
                     std::string* error);

// The name exported under `ordinal`, or nullptr.
const std::string* exportNameOf(const std::vector<ExportEntry>& table, ULONG ordinal);

} // namespace pm
