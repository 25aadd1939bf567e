/*
 * Turns the bytes of an export table into ordinal and name pairs, and finds a name by its ordinal.
 * The header is checked first, then the entry count against the size, then each entry, and last
 * that no ordinal repeats. The result is moved to the caller only after all checks pass, so a
 * failure leaves the output empty.
 */
#include "dos/export_table.h"

#include "dos/resource_bytes.h"
#include "export_format.h"

#include <algorithm>

namespace pm {

namespace {

using namespace export_format;

bool fail(std::string* error, std::string what) {
    *error = std::move(what);
    return false;
}

bool readEntry(const ResourceBytes& b, std::size_t i, ExportEntry* e, std::string* error) {
    ULONG offset = 0;
    // The results of these reads go unchecked because the caller has already made sure that all
    // counted entries fit in the bytes.
    const std::size_t at = kHeaderSize + i * kEntrySize;
    b.u32(at + kEntryOrdinal, &e->ordinal);
    b.u32(at + kEntryName, &offset);
    const std::string which = "export " + std::to_string(i);
    if (e->ordinal < kFirstOrdinal || e->ordinal > kLastOrdinal)
        return fail(error, which + ": ordinal " + std::to_string(e->ordinal) + " out of range");
    std::size_t next = 0;
    if (!b.cstring(offset, &e->name, &next))
        return fail(error, which + ": name out of range or unterminated");
    if (e->name.empty() || e->name.size() > kLongestName)
        return fail(error, which + ": name of " + std::to_string(e->name.size()) + " characters");
    return true;
}

} // namespace

bool readExportTable(std::span<const BYTE> bytes, std::vector<ExportEntry>* out,
                     std::string* error) {
    out->clear();
    const ResourceBytes b(bytes);
    ULONG count = 0;
    if (!b.fits(0, kHeaderSize) || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return fail(error, "not an export table");
    b.u32(kCount, &count);
    // Dividing the space avoids a product that could overflow: with 100 bytes left and entries of
    // 8, 12 would fit and a count of 13 would fail.
    if ((b.size() - kHeaderSize) / kEntrySize < count)
        return fail(error, "export directory out of range");
    std::vector<ExportEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!readEntry(b, i, &entries[i], error)) return false;
    std::vector<ULONG> ordinals;
    ordinals.reserve(count);
    for (const ExportEntry& e : entries)
        ordinals.push_back(e.ordinal);
    // Sorting a copy brings equal ordinals together and keeps the entries in table order: 7, 3, 7
    // becomes 3, 7, 7 and reports 7.
    std::sort(ordinals.begin(), ordinals.end());
    if (auto twice = std::adjacent_find(ordinals.begin(), ordinals.end()); twice != ordinals.end())
        return fail(error, "ordinal " + std::to_string(*twice) + " twice");
    *out = std::move(entries);
    return true;
}

const std::string* exportNameOf(const std::vector<ExportEntry>& table, ULONG ordinal) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [ordinal](const ExportEntry& e) { return e.ordinal == ordinal; });
    // The pointer leads into the table, so it holds only while that vector lives unchanged.
    return it == table.end() ? nullptr : &it->name;
}

} // namespace pm
