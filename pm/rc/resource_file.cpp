/*
 * Packs resources into one block, a header, a table of entries and then the data, and writes it to
 * a file. packResources makes two passes over the same list, so entry i describes resource i.
 * generatorMain turns the result of writeResourceFile into an exit status.
 */
#include "resource_file.h"

#include "byte_writer.h"
#include "resource_format.h"

#include <cstdio>
#include <fstream>

namespace pmres {

using namespace pm::resource_format;

std::vector<BYTE> packResources(const std::vector<Resource>& resources) {
    ByteWriter w;
    w.blank(kHeaderSize);
    w.patchChars(0, kMagic);
    w.patchU32(kCount, static_cast<ULONG>(resources.size()));
    for (const Resource& r : resources) {
        const std::size_t at = w.blank(kEntrySize); // offset patched below
        w.patchU32(at + kEntryType, r.type);
        w.patchU32(at + kEntryId, r.id);
        w.patchU32(at + kEntrySizeField, static_cast<ULONG>(r.data.size()));
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        // Padding comes before the offset is taken, so that the offset names the data and not the
        // gap: with an alignment of 4, data after byte 61 starts at 64. The size in the entry
        // leaves padding out.
        w.padTo(kAlignment);
        w.patchU32(kHeaderSize + i * kEntrySize + kEntryOffset, static_cast<ULONG>(w.size()));
        w.raw(resources[i].data);
    }
    return w.take();
}

bool writeResourceFile(const std::string& path, const std::vector<Resource>& resources,
                       std::string* error) {
    const std::vector<BYTE> bytes = packResources(resources);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // An open that failed, a short write and a failed flush on closing leave the stream in a
    // failed state, so one test after this covers them.
    out.close();
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

int generatorMain(int argc, char** argv, const std::vector<Resource>& resources) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argc > 0 ? argv[0] : "mkres");
        return 2;
    }
    std::string error;
    if (!writeResourceFile(argv[1], resources, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace pmres
