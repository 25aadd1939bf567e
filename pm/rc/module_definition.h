// A module-definition file, as far as the build uses it: the module's name
// and its exports with their ordinals.
//
//   ; a comment runs to the end of the line
//   LIBRARY SEGCLOCK [INITGLOBAL|INITINSTANCE] [TERMGLOBAL|TERMINSTANCE]
//   DESCRIPTION 'free text'
//   EXPORTS
//       NAME @ordinal
//
// Keywords are read in any case; export names keep theirs. Any other
// statement is refused, so that a definition the build does not honour never
// passes silently.
#pragma once

#include "pm/os2def.h"

#include <string>
#include <string_view>
#include <vector>

namespace pmres {

struct ExportDefinition {
    std::string name;
    ULONG ordinal = 0;
};

struct ModuleDefinition {
    std::string library;
    std::string description;
    std::vector<ExportDefinition> exports;
};

// True with *out filled; false with "line N: reason" in *error.
bool parseModuleDefinition(std::string_view text, ModuleDefinition* out, std::string* error);

// The ordinal table a module carries as its section .pmexp
// (pm/formats/export_format.h).
std::vector<BYTE> packExportTable(const std::vector<ExportDefinition>& exports);

} // namespace pmres
