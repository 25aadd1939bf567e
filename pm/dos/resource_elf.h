// Finds a module's resource file (the non-allocated ELF section .pmres) and
// its other build-time sections.
#pragma once

#include "pm/os2def.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// True and *out (a view into image) when the ELF64 little-endian image has a
// section of that name with contents. False with *error empty when there is
// no such section, with a reason when the image is malformed.
bool findElfSection(std::span<const BYTE> image, std::string_view name, std::span<const BYTE>* out,
                    std::string* error);

// Reads the section `name` of the file at path. True with *out empty when the
// file has none; false with a reason when the file cannot be read or parsed.
bool readModuleSection(const std::string& path, std::string_view name, std::vector<BYTE>* out,
                       std::string* error);

// Reads the .pmres section of the file at path. True with *out empty when the
// file has none; false with a reason when the file cannot be read or parsed.
bool readModuleResources(const std::string& path, std::vector<BYTE>* out, std::string* error);

} // namespace pm
