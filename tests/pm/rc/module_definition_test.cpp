// The module-definition file the build reads, and the ordinal table it writes.
#include "module_definition.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace {

// One text gathers the forms the parser must accept: comments, a CRLF line end, a keyword in lower
// case, blank lines, tabs, and a last line without a line end.
TEST(ModuleDefinition, TheClockModulesDefinition) {
    pmres::ModuleDefinition def;
    std::string error;
    ASSERT_TRUE(pmres::parseModuleDefinition("; comment\n"
                                             "LIBRARY SEGCLOCK INITGLOBAL TERMGLOBAL\r\n"
                                             "description 'A clock; with a semicolon'\n"
                                             "\n"
                                             "EXPORTS ; the entry\n"
                                             "    REGISTERPLUGINPROC   @1\n"
                                             "\tSecond_Entry @65535",
                                             &def, &error))
        << error;
    EXPECT_EQ(def.library, "SEGCLOCK");
    // A semicolon starts a comment only outside the quotes; cutting the line at the first one
    // would lose half of this text.
    EXPECT_EQ(def.description, "A clock; with a semicolon");
    ASSERT_EQ(def.exports.size(), 2u);
    EXPECT_EQ(def.exports[0].name, "REGISTERPLUGINPROC");
    EXPECT_EQ(def.exports[0].ordinal, 1u);
    // Export names keep their case, unlike the statement keywords, which are matched in either
    // case.
    EXPECT_EQ(def.exports[1].name, "Second_Entry");
    // 65535 is the highest ordinal allowed; the refused cases below include 65536.
    EXPECT_EQ(def.exports[1].ordinal, 65535u);
}

struct Refused {
    const char* what;
    const char* text;
    const char* error;
};

// Shows the refused text in quotes, so a failure report tells which input was parsed.
void PrintTo(const Refused& c, std::ostream* os) {
    *os << testnames::quoted(c.text);
}

class RefusedDefinition : public ::testing::TestWithParam<Refused> {};

// The whole message is compared, so a change to its wording or its line number fails here.
TEST_P(RefusedDefinition, NamesTheLineAndTheFault) {
    pmres::ModuleDefinition def;
    std::string error;
    EXPECT_FALSE(pmres::parseModuleDefinition(GetParam().text, &def, &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDefinition,
    ::testing::Values(
        Refused{"NoLibrary", "EXPORTS\n  A @1\n", "no LIBRARY statement"},
        Refused{"UnknownStatement", "LIBRARY X\nSTACKSIZE 8192\n",
                "line 2: unknown statement STACKSIZE"},
        Refused{"LibraryWithoutName", "LIBRARY\n", "line 1: LIBRARY needs a module name"},
        Refused{"UnknownLibraryOption", "LIBRARY X LOADONCALL\n",
                "line 1: unknown LIBRARY option LOADONCALL"},
        Refused{"DescriptionUnquoted", "LIBRARY X\nDESCRIPTION none\n",
                "line 2: DESCRIPTION needs a text in single quotes"},
        Refused{"ExportWithoutOrdinal", "LIBRARY X\nEXPORTS\n  A\n",
                "line 3: an export is a name and an ordinal: NAME @N"},
        Refused{"OrdinalZero", "LIBRARY X\nEXPORTS\n  A @0\n",
                "line 3: ordinal @0 is not @1 to @65535"},
        Refused{"OrdinalPastTheTop", "LIBRARY X\nEXPORTS\n  A @65536\n",
                "line 3: ordinal @65536 is not @1 to @65535"},
        Refused{"OrdinalWithLetters", "LIBRARY X\nEXPORTS\n  A @1x\n",
                "line 3: ordinal @1x is not @1 to @65535"},
        Refused{"ExportWithAWordMore", "LIBRARY X\nEXPORTS\n  A @1 NONAME\n",
                "line 3: an export is a name and an ordinal: NAME @N"},
        Refused{"ExportNameStartsWithADigit", "LIBRARY X\nEXPORTS\n  1A @1\n",
                "line 3: an export is a name and an ordinal: NAME @N"},
        Refused{"NameTwice", "LIBRARY X\nEXPORTS\n  A @1\n  A @2\n", "line 4: export A twice"},
        Refused{"OrdinalTwice", "LIBRARY X\nEXPORTS\n  A @1\n  B @1\n", "line 4: ordinal @1 twice"},
        Refused{"ExportOnTheExportsLine", "LIBRARY X\nEXPORTS A @1\n",
                "line 2: EXPORTS stands alone on its line"}),
    testnames::caseName);

TEST(ExportTable, NamesFollowTheDirectory) {
    // After the mark and the count come two entries of 8 bytes, each an ordinal and a name offset,
    // so the names start at 8 + 2 * 8 = 24. "AB" takes 3 bytes with its zero, which puts "C" at
    // 27. Numbers are stored lowest byte first, so 0x1234 is 34 12 00 00.
    const std::vector<BYTE> bytes = pmres::packExportTable({{"AB", 1}, {"C", 0x1234}});
    // clang-format off
    const std::vector<BYTE> expected{
        'P', 'M', 'E', 'X',   2, 0, 0, 0,
        1, 0, 0, 0,   24, 0, 0, 0,
        0x34, 0x12, 0, 0,   27, 0, 0, 0,
        'A', 'B', 0,   'C', 0,
    };
    // clang-format on
    EXPECT_EQ(bytes, expected);
}

} // namespace
