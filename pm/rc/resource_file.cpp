#include "resource_file.h"

#include "byte_writer.h"

#include <cstdio>
#include <fstream>

namespace pmres {

std::vector<BYTE> packResources(const std::vector<Resource>& resources) {
    ByteWriter w;
    w.raw({'P', 'M', 'R', 'S'});
    w.u32(static_cast<ULONG>(resources.size()));
    const std::size_t directory = w.size();
    for (std::size_t i = 0; i < resources.size(); ++i) {
        w.u32(resources[i].type);
        w.u32(resources[i].id);
        w.u32(0); // offset, patched
        w.u32(static_cast<ULONG>(resources[i].data.size()));
    }
    for (std::size_t i = 0; i < resources.size(); ++i) {
        w.padTo(4);
        w.patchU32(directory + i * 16 + 8, static_cast<ULONG>(w.size()));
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
