// A module's ordinal table as the loader reads it: what the build writes
// reads back, and a malformed table is refused with its fault.
#include "dos/export_table.h"
#include "module_definition.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportTableReader, ReadsWhatTheBuildWrites) {
    const std::vector<BYTE> bytes =
        pmres::packExportTable({{"REGISTERPLUGINPROC", 1}, {"OTHER", 7}});
    std::vector<pm::ExportEntry> table;
    std::string error;
    ASSERT_TRUE(pm::readExportTable(bytes, &table, &error)) << error;
    ASSERT_EQ(table.size(), 2u);
    // The lookup returns a null pointer for an unknown ordinal, so this is asserted before the
    // result is dereferenced.
    ASSERT_NE(pm::exportNameOf(table, 1), nullptr);
    EXPECT_EQ(*pm::exportNameOf(table, 1), "REGISTERPLUGINPROC");
    EXPECT_EQ(*pm::exportNameOf(table, 7), "OTHER");
    EXPECT_EQ(pm::exportNameOf(table, 2), nullptr);
    EXPECT_EQ(pm::exportNameOf(table, 0), nullptr);
}

struct Malformed {
    const char* what;
    std::vector<BYTE> bytes;
    // The text must match exactly. Most messages name the entry by its place counted from 0, while
    // a repeated ordinal is reported by the ordinal itself. Ordinals 0 and 65536 are the nearest
    // refused values on either side of the valid range, 1 to 65535.
    const char* error;
};

using testnames::PrintTo; // a case prints as its own words

class MalformedTable : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedTable, IsRefused) {
    // The table starts with an entry in it, so the test can tell a reader that empties it on
    // failure from one that merely adds nothing. A caller that misses the false result then finds
    // no stale exports.
    std::vector<pm::ExportEntry> table{{9, "left over"}};
    std::string error;
    EXPECT_FALSE(pm::readExportTable(GetParam().bytes, &table, &error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_TRUE(table.empty());
}

// clang-format off
const Malformed kMalformed[] = {
    {"empty", {}, "not an export table"},
    {"other magic", {'P', 'M', 'R', 'S', 0, 0, 0, 0}, "not an export table"},
    {"count past the end", {'P', 'M', 'E', 'X', 2, 0, 0, 0, 1, 0, 0, 0, 16, 0, 0, 0},
     "export directory out of range"},
    {"huge count", {'P', 'M', 'E', 'X', 0xFF, 0xFF, 0xFF, 0xFF}, "export directory out of range"},
    {"ordinal 0", {'P', 'M', 'E', 'X', 1, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 'A', 0},
     "export 0: ordinal 0 out of range"},
    {"ordinal 65536", {'P', 'M', 'E', 'X', 1, 0, 0, 0, 0, 0, 1, 0, 16, 0, 0, 0, 'A', 0},
     "export 0: ordinal 65536 out of range"},
    {"name past the end", {'P', 'M', 'E', 'X', 1, 0, 0, 0, 1, 0, 0, 0, 99, 0, 0, 0, 'A', 0},
     "export 0: name out of range or unterminated"},
    {"unterminated name", {'P', 'M', 'E', 'X', 1, 0, 0, 0, 1, 0, 0, 0, 16, 0, 0, 0, 'A', 'B'},
     "export 0: name out of range or unterminated"},
    {"empty name", {'P', 'M', 'E', 'X', 1, 0, 0, 0, 1, 0, 0, 0, 16, 0, 0, 0, 0},
     "export 0: name of 0 characters"},
    {"ordinal twice", {'P', 'M', 'E', 'X', 2, 0, 0, 0, 3, 0, 0, 0, 24, 0, 0, 0,
                       3, 0, 0, 0, 24, 0, 0, 0, 'A', 0},
     "ordinal 3 twice"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, MalformedTable, ::testing::ValuesIn(kMalformed),
                         testnames::caseName);

TEST(ExportTableReader, ANameOfMoreThan255CharactersIsRefused) {
    // The build's writer packs the long name without complaint, so the limit is enforced by the
    // reader. The two lengths sit on either side of it: 256 is refused with the length in the
    // message, and 255 is accepted. The second read reuses the same table and error string after
    // the failure, which must not get in its way.
    const std::vector<BYTE> bytes = pmres::packExportTable({{std::string(256, 'A'), 1}});
    std::vector<pm::ExportEntry> table;
    std::string error;
    EXPECT_FALSE(pm::readExportTable(bytes, &table, &error));
    EXPECT_EQ(error, "export 0: name of 256 characters");
    EXPECT_TRUE(
        pm::readExportTable(pmres::packExportTable({{std::string(255, 'A'), 1}}), &table, &error));
}

} // namespace
