// A module's ordinal table on arbitrary bytes: it is refused with a reason,
// or every entry it gives has an ordinal in range, a name from the input and
// no ordinal twice.
#include "dos/export_table.h"

#include "pm_setup.h"

#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<pm::ExportEntry> table;
    std::string error;
    if (!pm::readExportTable({data, size}, &table, &error)) {
        fuzz::check(!error.empty(), "a refused table without a reason");
        fuzz::check(table.empty(), "a refused table left entries");
        return 0;
    }
    std::set<ULONG> ordinals;
    for (const pm::ExportEntry& e : table) {
        fuzz::check(e.ordinal >= 1 && e.ordinal <= 0xFFFF, "an ordinal out of range");
        fuzz::check(!e.name.empty() && e.name.size() < size, "a name not from the input");
        fuzz::check(ordinals.insert(e.ordinal).second, "an ordinal twice");
        fuzz::check(pm::exportNameOf(table, e.ordinal) != nullptr, "an entry not found");
    }
    return 0;
}
