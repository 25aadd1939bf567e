// Writes a module's ordinal table at build time from its definition file:
//   mkexports DEFINITION OUTPUT
#include "module_definition.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// Reads the whole definition, parses it, packs its exports and writes the table. The output is
// opened only after parsing succeeds, so a faulty definition leaves an earlier output file
// untouched. The exit status is 2 for wrong usage and 1 for a failed read, parse or write.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DEFINITION OUTPUT\n", argc > 0 ? argv[0] : "mkexports");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pmres::ModuleDefinition def;
    std::string error;
    if (!pmres::parseModuleDefinition(text, &def, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::vector<BYTE> bytes = pmres::packExportTable(def.exports);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write error that shows only then is still caught by the
    // test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
