/*
 * Maps a module file read-only, walks its ELF section headers to find a section by name, and
 * copies that section's bytes out before unmapping. Offsets and sizes taken from the file are
 * range-checked before the bytes they describe are used. Failure and absence both come back from
 * the search as false, and only the error text tells them apart.
 */
#include "dos/resource_elf.h"

#include "dos/resource_bytes.h"
#include "resource_format.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pm {
namespace {

constexpr std::size_t kElfHeaderSize = 64;
constexpr std::size_t kSectionHeaderSize = 64;
constexpr ULONG kShtNobits = 8;
constexpr USHORT kShnXindex = 0xFFFF;

struct Section {
    ULONG name = 0;
    ULONG type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

bool fail(std::string* error, const char* what) {
    *error = what;
    return false;
}

bool sectionAt(const ResourceBytes& b, std::uint64_t table, std::size_t i, Section* s) {
    // Header i starts i * 64 bytes into the table: with the table at 1000, header 3 is at 1192,
    // and its offset field at 1216.
    const std::uint64_t at = table + i * kSectionHeaderSize;
    return b.u32(at, &s->name) && b.u32(at + 4, &s->type) && b.u64(at + 24, &s->offset) &&
           b.u64(at + 32, &s->size);
}

bool contents(const ResourceBytes& b, const Section& s, std::span<const BYTE>* out) {
    // A NOBITS section takes up no room in the file, so its offset and size describe no bytes that
    // could be read.
    if (s.type == kShtNobits || !b.fits(s.offset, s.size)) return false;
    *out = b.all().subspan(s.offset, s.size);
    return true;
}

bool nameIs(std::span<const BYTE> strtab, ULONG off, std::string_view name) {
    const ResourceBytes names(strtab);
    std::string found;
    std::size_t next = 0;
    // A name offset outside the string table, or a name without a NUL, counts as no match rather
    // than as an error.
    return names.cstring(off, &found, &next) && found == name;
}

} // namespace

bool findElfSection(std::span<const BYTE> image, std::string_view name, std::span<const BYTE>* out,
                    std::string* error) {
    // Cleared first, because an empty error beside a false result is how the caller recognises a
    // section that is not there.
    error->clear();
    const ResourceBytes b(image);
    if (!b.fits(0, kElfHeaderSize) || image[0] != 0x7F || image[1] != 'E' || image[2] != 'L' ||
        image[3] != 'F')
        return fail(error, "not an ELF file");
    if (image[4] != 2 || image[5] != 1) return fail(error, "not a 64-bit little-endian ELF file");
    std::uint64_t table = 0;
    USHORT entSize = 0, count = 0, strIndex = 0;
    // These four reads cannot fail: the whole 64-byte header was found to fit above.
    b.u64(0x28, &table);
    b.u16(0x3A, &entSize);
    b.u16(0x3C, &count);
    b.u16(0x3E, &strIndex);
    if (count == 0) return false;
    if (entSize != kSectionHeaderSize) return fail(error, "unexpected section header size");
    if (strIndex == kShnXindex || strIndex >= count)
        return fail(error, "section name table index out of range");
    // The count has 16 bits, so the product is at most 65535 * 64 = 4194240 and cannot overflow.
    // Once this passes, reading any header below count succeeds, which is why the loop ignores
    // sectionAt's result.
    if (table > image.size() || !b.fits(table, std::size_t{count} * kSectionHeaderSize))
        return fail(error, "section headers out of range");
    Section strSection;
    std::span<const BYTE> strtab;
    if (!sectionAt(b, table, strIndex, &strSection) || !contents(b, strSection, &strtab))
        return fail(error, "section name table out of range");
    for (std::size_t i = 0; i < count; ++i) {
        Section s;
        sectionAt(b, table, i, &s);
        if (!nameIs(strtab, s.name, name)) continue;
        if (!contents(b, s, out)) return fail(error, "section contents out of range");
        return true;
    }
    return false;
}

bool readModuleResources(const std::string& path, std::vector<BYTE>* out, std::string* error) {
    return readModuleSection(path, resource_format::kSection, out, error);
}

bool readModuleSection(const std::string& path, std::string_view name, std::vector<BYTE>* out,
                       std::string* error) {
    out->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot open the module file");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        return fail(error, "cannot read the module file");
    }
    const auto length = static_cast<std::size_t>(st.st_size);
    // The mapping outlives the descriptor, which can therefore be closed at once on success and
    // failure alike.
    void* map = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return fail(error, "cannot map the module file");
    std::span<const BYTE> section;
    const bool found =
        findElfSection({static_cast<const BYTE*>(map), length}, name, &section, error);
    // The section is a view into the mapping, so it has to be copied before munmap.
    if (found) out->assign(section.begin(), section.end());
    ::munmap(map, length);
    // A missing section is success with out left empty; only a recorded reason makes this false.
    return found || error->empty();
}

} // namespace pm
