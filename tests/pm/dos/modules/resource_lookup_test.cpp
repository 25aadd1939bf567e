// Resources inside module files: lookup through handles, and the readers of
// the ELF section and the resource file on malformed input.
#include "clock_resources.h"
#include "dos/resource_elf.h"
#include "dos/resource_index.h"
#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx_resources.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Resources are looked up by type and id in a loaded module or in the program itself, and the two
// readers below that, for ELF sections and for resource files, are fed images built in memory and
// then damaged. This helper copies what a lookup finds, so the bytes can be compared without
// holding a pointer into the module. A failed lookup gives an empty vector, which an empty
// resource would give too.
std::vector<BYTE> found(HMODULE hmod, ULONG type, ULONG id) {
    const BYTE* data = nullptr;
    ULONG size = 0;
    if (!pmx::findResource(hmod, type, id, &data, &size)) return {};
    return {data, data + size};
}

struct LookupCase {
    ULONG type, id;
    std::vector<BYTE> bytes; // empty: not found
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << "type " << c.type << " id " << c.id;
}

class ModuleResource : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ModuleResource, Lookup) {
    HMODULE hmod = NULLHANDLE;
    ASSERT_EQ(DosLoadModule(nullptr, 0, TESTMOD_PATH, &hmod), NO_ERROR);
    const BYTE* data = nullptr;
    ULONG size = 0;
    // The expected return value comes from the table's bytes: an empty list stands for a lookup
    // that must fail.
    EXPECT_EQ(pmx::findResource(hmod, GetParam().type, GetParam().id, &data, &size),
              !GetParam().bytes.empty());
    EXPECT_EQ(found(hmod, GetParam().type, GetParam().id), GetParam().bytes);
    EXPECT_EQ(DosFreeModule(hmod), NO_ERROR);
    // The same lookup on the freed handle must find nothing, even for resources that were there a
    // moment ago.
    EXPECT_TRUE(found(hmod, GetParam().type, GetParam().id).empty()) << "freed handle";
}

// The first three rows repeat what testmod_res.cpp writes, and the two must change together. Id 7
// exists under two types with different bytes, so a lookup that ignored the type would show.
INSTANTIATE_TEST_SUITE_P(Table, ModuleResource,
                         ::testing::Values(LookupCase{RT_MENU, 7, {0x11, 0x22, 0x33}},
                                           LookupCase{RT_DIALOG, 7, {0x44, 0x55, 0x66, 0x77, 0x88}},
                                           LookupCase{RT_DIALOG, 9, {0x99}},
                                           LookupCase{RT_MENU, 9, {}},   // id of another type
                                           LookupCase{RT_DIALOG, 8, {}}, // missing id
                                           LookupCase{5, 7, {}}),
                         testnames::caseName); // missing type

// The expected bytes are built again from the clock's specs, so the test follows changes to them.
TEST(ProgramResources, NullHandleIsTheProgramsOwnFile) {
    EXPECT_EQ(found(NULLHANDLE, RT_DIALOG, 1000),
              pmres::buildDialogTemplate(pmres::clockDialogSpec()));
    EXPECT_EQ(found(NULLHANDLE, RT_MENU, 1000), pmres::buildMenuTemplate(pmres::clockMenuSpec()));
    EXPECT_TRUE(found(NULLHANDLE, RT_MENU, 1001).empty());
}

// The resource asked for exists, so the null pointer is the only reason to fail.
TEST(ProgramResources, NullOutputsAreRefused) {
    ULONG size = 0;
    const BYTE* data = nullptr;
    EXPECT_FALSE(pmx::findResource(NULLHANDLE, RT_MENU, 1000, nullptr, &size));
    EXPECT_FALSE(pmx::findResource(NULLHANDLE, RT_MENU, 1000, &data, nullptr));
}

// A minimal ELF64 image: header, one data section, the name table and three
// section headers (null, .pmres, .shstrtab).
std::vector<BYTE> elfImage(const std::vector<BYTE>& payload) {
    // The leading NUL is the empty name of section 0. ".pmres" starts at offset 1 and ".shstrtab"
    // at 8; with the literal's own final NUL the array has 18 bytes.
    const char names[] = "\0.pmres\0.shstrtab";
    const std::size_t dataAt = 64;
    const std::size_t namesAt = dataAt + payload.size();
    // Rounds up to a multiple of 8 for the section table. With a payload of 5 bytes the names
    // start at 69 and end at 87, so the table starts at 88 and the image has 88 + 192 = 280 bytes.
    const std::size_t table = (namesAt + sizeof names + 7) / 8 * 8;
    std::vector<BYTE> img(table, 0);
    std::memcpy(img.data() + dataAt, payload.data(), payload.size());
    std::memcpy(img.data() + namesAt, names, sizeof names);
    img.resize(table + 3 * 64, 0);
    // Writes the low n bytes of v, lowest first, as a little-endian ELF file wants them. The image
    // must already have its full size, since nothing here makes it grow.
    auto put = [&](std::size_t at, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            img[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    // The literal is split because a hex escape takes every hex digit that follows, and the E of
    // ELF is one. The last three bytes say 64-bit, little-endian and version 1.
    std::memcpy(img.data(),
                "\x7f"
                "ELF\x02\x01\x01",
                7);
    // The header fields for the section table: its offset, the size of an entry, the number of
    // entries and the index of the name section.
    put(0x28, table, 8);
    put(0x3A, 64, 2);
    put(0x3C, 3, 2);
    put(0x3E, 2, 2);
    // Entry 0 stays all zero as the null section, so .pmres is entry 1, at table + 64. Within an
    // entry the name offset is at 0, the type at 4, the file offset at 24 and the size at 32.
    put(table + 64 + 0, 1, 4); // ".pmres"
    put(table + 64 + 4, 1, 4); // SHT_PROGBITS
    put(table + 64 + 24, dataAt, 8);
    put(table + 64 + 32, payload.size(), 8);
    put(table + 128 + 0, 8, 4); // ".shstrtab"
    put(table + 128 + 4, 3, 4); // SHT_STRTAB
    put(table + 128 + 24, namesAt, 8);
    put(table + 128 + 32, sizeof names, 8);
    return img;
}

TEST(ElfSection, FoundInAWellFormedImage) {
    const auto img = elfImage({1, 2, 3, 4, 5});
    std::span<const BYTE> section;
    std::string error;
    ASSERT_TRUE(pm::findElfSection(img, ".pmres", &section, &error)) << error;
    EXPECT_EQ(std::vector<BYTE>(section.begin(), section.end()),
              (std::vector<BYTE>{1, 2, 3, 4, 5}));
    // A section that is not there is no error: the result is false and the text stays empty, which
    // tells it apart from a damaged file.
    EXPECT_FALSE(pm::findElfSection(img, ".other", &section, &error));
    EXPECT_EQ(error, "");
}

struct ElfCorruption {
    const char* name;
    std::size_t at; // byte to overwrite, counted from the section table when fromTable
    bool fromTable;
    std::uint64_t value;
    int width;
    const char* error;
};

using testnames::PrintTo; // a case prints as its own words

class ElfCorrupt : public ::testing::TestWithParam<ElfCorruption> {};

TEST_P(ElfCorrupt, RefusedWithReason) {
    auto img = elfImage({1, 2, 3, 4, 5});
    const auto& c = GetParam();
    // The table is the last thing in the image, so its start is found from the end: 280 - 192 =
    // 88.
    const std::size_t table = img.size() - 3 * 64;
    const std::size_t at = c.at + (c.fromTable ? table : 0);
    for (int i = 0; i < c.width; ++i)
        img.at(at + i) = static_cast<BYTE>(c.value >> (8 * i));
    // A heap block of exactly the image's size lets a memory checker catch a read past the end,
    // which spare capacity in the vector could hide.
    const std::unique_ptr<BYTE[]> exact(new BYTE[img.size()]);
    std::memcpy(exact.get(), img.data(), img.size());
    std::span<const BYTE> section;
    std::string error;
    EXPECT_FALSE(pm::findElfSection({exact.get(), img.size()}, ".pmres", &section, &error));
    EXPECT_EQ(error, c.error);
}

// Each row breaks one field. Four sections would need 88 + 256 = 344 bytes of 280. An offset of
// all ones makes a plain sum wrap: with the size of 5 added it becomes 4, so the range check must
// hold without trusting that sum.
INSTANTIATE_TEST_SUITE_P(
    Table, ElfCorrupt,
    ::testing::Values(
        ElfCorruption{"NoMagic", 0, false, 0, 1, "not an ELF file"},
        ElfCorruption{"Elf32", 4, false, 1, 1, "not a 64-bit little-endian ELF file"},
        ElfCorruption{"BigEndian", 5, false, 2, 1, "not a 64-bit little-endian ELF file"},
        ElfCorruption{"TablePastEnd", 0x28, false, 1u << 20, 8, "section headers out of range"},
        ElfCorruption{"TableOffsetHuge", 0x28, false, ~0ull, 8, "section headers out of range"},
        ElfCorruption{"TooManySections", 0x3C, false, 4, 2, "section headers out of range"},
        ElfCorruption{"OddEntrySize", 0x3A, false, 40, 2, "unexpected section header size"},
        ElfCorruption{"NameTableIndex", 0x3E, false, 3, 2, "section name table index out of range"},
        ElfCorruption{"NameTablePastEnd", 128 + 24, true, 1u << 20, 8,
                      "section name table out of range"},
        ElfCorruption{"DataPastEnd", 64 + 32, true, 1u << 20, 8, "section contents out of range"},
        ElfCorruption{"DataOffsetHuge", 64 + 24, true, ~0ull, 8, "section contents out of range"}),
    testnames::caseName);

TEST(ElfSection, EveryTruncationIsSafe) {
    const auto img = elfImage({1, 2, 3, 4, 5});
    for (std::size_t n = 0; n < img.size(); ++n) {
        const std::unique_ptr<BYTE[]> exact(new BYTE[n + 1]);
        std::memcpy(exact.get(), img.data(), n);
        std::span<const BYTE> section;
        std::string error;
        // The section table comes last, so even the longest cut, 279 bytes, loses part of it. Each
        // cut must therefore be reported as damage, with a reason, and not as a missing section.
        EXPECT_FALSE(pm::findElfSection({exact.get(), n}, ".pmres", &section, &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(ResourceFileIndex, MalformedFilesAreRefused) {
    const auto good = pmres::packResources({{3, 7, {1, 2, 3}}});
    std::string error;
    EXPECT_TRUE(pm::checkResourceFile(good, &error)) << error;

    // Each damaged file is a fresh copy of the good one with a single byte changed, so each error
    // has one cause.
    auto badMagic = good;
    badMagic[0] = 'X';
    EXPECT_FALSE(pm::checkResourceFile(badMagic, &error));
    EXPECT_EQ(error, "not a resource file");

    auto tooMany = good;
    tooMany[4] = 3;
    EXPECT_FALSE(pm::checkResourceFile(tooMany, &error));
    EXPECT_EQ(error, "resource count too large");

    auto dataOut = good;
    dataOut[20] = 4; // size 4: one byte past the end
    EXPECT_FALSE(pm::checkResourceFile(dataOut, &error));
    EXPECT_EQ(error, "resource data out of range");

    // Cuts run from the empty file to one that lacks just its last byte. The reason may differ
    // with the length, so only the refusal is checked.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<BYTE> cut(good.begin(), good.begin() + n);
        EXPECT_FALSE(pm::checkResourceFile(cut, &error)) << n;
    }
}

} // namespace
