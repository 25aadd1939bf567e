// Looks resources up in a module's resource file (its layout:
// resource_format.h).
#pragma once

#include "pm/os2def.h"

#include <span>
#include <string>

namespace pm {

// True when the whole directory lies inside the bytes and every entry's data
// does too; false with a reason otherwise.
bool checkResourceFile(std::span<const BYTE> file, std::string* error);

// The data of resource (type, id), or false. The file must have passed
// checkResourceFile.
bool findInResourceFile(std::span<const BYTE> file, ULONG type, ULONG id,
                        std::span<const BYTE>* out);

} // namespace pm
