// The resource file that travels inside a module (its layout:
// pm/formats/resource_format.h).
#pragma once

#include "pm/os2def.h"

#include <string>
#include <vector>

namespace pmres {

struct Resource {
    ULONG type = 0;
    ULONG id = 0;
    std::vector<BYTE> data;
};

std::vector<BYTE> packResources(const std::vector<Resource>& resources);

// Writes the packed resources to path; false with a reason on failure.
bool writeResourceFile(const std::string& path, const std::vector<Resource>& resources,
                       std::string* error);

// The body of a generator program: `prog OUTPUT` writes the resources to
// OUTPUT. Returns the process exit status.
int generatorMain(int argc, char** argv, const std::vector<Resource>& resources);

} // namespace pmres
