/*
 * Checks a resource file's directory once and then searches it linearly by type and id. Both
 * passes decode entries through the same bounds-checked reader, and data offsets count from the
 * start of the file.
 */
#include "dos/resource_index.h"

#include "dos/resource_bytes.h"
#include "resource_format.h"

#include <algorithm>

namespace pm {
namespace {

using namespace resource_format;

struct Entry {
    ULONG type = 0, id = 0, offset = 0, size = 0;
};

bool entryAt(const ResourceBytes& b, std::size_t i, Entry* e) {
    const std::size_t at = kHeaderSize + i * kEntrySize;
    return b.u32(at + kEntryType, &e->type) && b.u32(at + kEntryId, &e->id) &&
           b.u32(at + kEntryOffset, &e->offset) && b.u32(at + kEntrySizeField, &e->size);
}

bool fail(std::string* error, const char* what) {
    *error = what;
    return false;
}

} // namespace

bool checkResourceFile(std::span<const BYTE> file, std::string* error) {
    const ResourceBytes b(file);
    if (!b.fits(0, kHeaderSize) || !std::equal(std::begin(kMagic), std::end(kMagic), file.begin()))
        return fail(error, "not a resource file");
    ULONG count = 0;
    b.u32(kCount, &count);
    // Dividing the room after the header avoids the overflow that multiplying an untrusted count
    // could cause. The subtraction cannot wrap, since the header is known to fit.
    if (count > (file.size() - kHeaderSize) / kEntrySize)
        return fail(error, "resource count too large");
    for (std::size_t i = 0; i < count; ++i) {
        Entry e;
        // Cannot fail, as the count check put every entry inside the file.
        entryAt(b, i, &e);
        if (!b.fits(e.offset, e.size)) return fail(error, "resource data out of range");
    }
    return true;
}

bool findInResourceFile(std::span<const BYTE> file, ULONG type, ULONG id,
                        std::span<const BYTE>* out) {
    const ResourceBytes b(file);
    ULONG count = 0;
    if (!b.u32(kCount, &count)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        Entry e;
        if (!entryAt(b, i, &e)) return false;
        // Both type and id must match; with duplicates, the first entry in the directory wins.
        if (e.type != type || e.id != id) continue;
        if (!b.fits(e.offset, e.size)) return false;
        *out = file.subspan(e.offset, e.size);
        return true;
    }
    return false;
}

} // namespace pm
