// DosLoadModule, DosQueryProcAddr and DosFreeModule on a real shared object.
#include "pm/bsedos.h"
#include "pm/pmx_resources.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

using EntryFn = int (*)(int);

// The tests load a real shared object, find its entry by name or ordinal, call it and free it
// again, and check the result code at each step. The fixture notes the number of live modules
// before a test and expects the same number after it, so every successful load needs its own free.
// Tests built on plain TEST use made-up handles or loads that must fail, and go without that
// check.
class ModuleTest : public ::testing::Test {
  protected:
    void SetUp() override { baseline_ = pmx::liveModuleCount(); }
    void TearDown() override { EXPECT_EQ(pmx::liveModuleCount(), baseline_); }

    // The checks are EXPECTs because a function that returns a value cannot use ASSERT, so a
    // failed load still hands its handle back. The buffer starts as "untouched": only a call that
    // clears it on success passes the empty-string check.
    HMODULE load() {
        char err[256] = "untouched";
        HMODULE hmod = NULLHANDLE;
        EXPECT_EQ(DosLoadModule(err, sizeof err, TESTMOD_PATH, &hmod), NO_ERROR) << err;
        EXPECT_STREQ(err, "");
        EXPECT_NE(hmod, NULLHANDLE);
        return hmod;
    }

    std::size_t baseline_ = 0;
};

TEST_F(ModuleTest, LoadFindCallFree) {
    const HMODULE hmod = load();
    EXPECT_EQ(pmx::liveModuleCount(), baseline_ + 1);
    PFN pfn = nullptr;
    ASSERT_EQ(DosQueryProcAddr(hmod, 0, "TESTMOD_ENTRY", &pfn), NO_ERROR);
    // TESTMOD_ENTRY goes through both inner functions: 3 * 20 = 60, then 61, then 62.
    EXPECT_EQ(reinterpret_cast<EntryFn>(pfn)(20), 62);
    EXPECT_EQ(DosFreeModule(hmod), NO_ERROR);
}

// Two loads give one handle and one live module, but each load must be paid back by a free.
TEST_F(ModuleTest, SecondLoadSharesTheHandleUntilTheLastFree) {
    const HMODULE a = load();
    const HMODULE b = load();
    EXPECT_EQ(a, b);
    EXPECT_EQ(pmx::liveModuleCount(), baseline_ + 1);
    EXPECT_EQ(DosFreeModule(a), NO_ERROR);
    PFN pfn = nullptr;
    // One of the two loads is still held here, so the lookup must work.
    EXPECT_EQ(DosQueryProcAddr(a, 0, "TESTMOD_ENTRY", &pfn), NO_ERROR);
    EXPECT_EQ(DosFreeModule(b), NO_ERROR);
    // Both loads are paid back by now, so a third free is refused instead of counting below zero.
    EXPECT_EQ(DosFreeModule(b), ERROR_INVALID_HANDLE);
}

TEST_F(ModuleTest, FreedHandleIsStaleEvenWhenTheSlotIsReused) {
    const HMODULE first = load();
    ASSERT_EQ(DosFreeModule(first), NO_ERROR);
    EXPECT_EQ(DosFreeModule(first), ERROR_INVALID_HANDLE);
    const HMODULE second = load();
    // It is the same file, but a new load after the last free must not bring the old value back,
    // or a stale copy of the first handle would reach the second module.
    EXPECT_NE(second, first);
    PFN pfn = nullptr;
    EXPECT_EQ(DosQueryProcAddr(first, 0, "TESTMOD_ENTRY", &pfn), ERROR_INVALID_HANDLE);
    EXPECT_EQ(pfn, nullptr);
    EXPECT_EQ(DosFreeModule(second), NO_ERROR);
}

// Ordinal 0 means a lookup by name. Any other ordinal decides alone and the name is ignored:
// NO_SUCH_ENTRY with ordinal 1 succeeds, while TESTMOD_ENTRY with ordinal 3 fails.
struct ProcCase {
    const char* name; // nullptr: ordinal only
    ULONG ordinal;
    APIRET rc;
};

void PrintTo(const ProcCase& c, std::ostream* os) {
    *os << (c.name ? testnames::quoted(c.name) : "no name") << " ordinal " << c.ordinal;
}

class ProcAddr : public ModuleTest, public ::testing::WithParamInterface<ProcCase> {};

TEST_P(ProcAddr, Result) {
    const HMODULE hmod = load();
    // Starts non-null, so a refused lookup passes only if the call itself stores null.
    PFN pfn = reinterpret_cast<PFN>(1);
    EXPECT_EQ(DosQueryProcAddr(hmod, GetParam().ordinal, GetParam().name, &pfn), GetParam().rc);
    EXPECT_EQ(pfn != nullptr, GetParam().rc == NO_ERROR);
    EXPECT_EQ(DosFreeModule(hmod), NO_ERROR);
}

// testmod.def gives TESTMOD_ENTRY ordinal 1 and the hidden internal_function 2.
INSTANTIATE_TEST_SUITE_P(Table, ProcAddr,
                         ::testing::Values(ProcCase{"TESTMOD_ENTRY", 0, NO_ERROR},
                                           ProcCase{"TESTMOD_ENTRY", 1, NO_ERROR},
                                           ProcCase{"NO_SUCH_ENTRY", 0, ERROR_PROC_NOT_FOUND},
                                           ProcCase{"internal_function", 0, ERROR_PROC_NOT_FOUND},
                                           ProcCase{"malloc", 0, ERROR_PROC_NOT_FOUND},
                                           ProcCase{"", 0, ERROR_PROC_NOT_FOUND},
                                           ProcCase{nullptr, 0, ERROR_PROC_NOT_FOUND},
                                           ProcCase{nullptr, 1, NO_ERROR},
                                           ProcCase{"NO_SUCH_ENTRY", 1, NO_ERROR},
                                           ProcCase{nullptr, 2, ERROR_PROC_NOT_FOUND},
                                           ProcCase{nullptr, 3, ERROR_PROC_NOT_FOUND},
                                           ProcCase{"TESTMOD_ENTRY", 3, ERROR_PROC_NOT_FOUND},
                                           ProcCase{nullptr, 0x10001, ERROR_PROC_NOT_FOUND}),
                         testnames::byPrint);

TEST_F(ModuleTest, OrdinalOneIsTheEntryFoundByName) {
    const HMODULE hmod = load();
    PFN byName = nullptr, byOrdinal = nullptr;
    ASSERT_EQ(DosQueryProcAddr(hmod, 0, "TESTMOD_ENTRY", &byName), NO_ERROR);
    ASSERT_EQ(DosQueryProcAddr(hmod, 1, nullptr, &byOrdinal), NO_ERROR);
    EXPECT_EQ(byOrdinal, byName);
    // 3 * 1 + 1 + 1 = 5, so the ordinal leads to callable code.
    EXPECT_EQ(reinterpret_cast<EntryFn>(byOrdinal)(1), 5);
    EXPECT_EQ(DosFreeModule(hmod), NO_ERROR);
}

// None of these values came from a load, and both calls must answer with an error code for each.
TEST(ModuleHandles, ForgedHandlesAreRefused) {
    PFN pfn = nullptr;
    for (HMODULE h :
         {HMODULE{0}, HMODULE{1}, HMODULE{0x6D001001}, HMODULE{0x6D0FF001}, HMODULE{0xFFFFFFFF}}) {
        EXPECT_EQ(DosFreeModule(h), ERROR_INVALID_HANDLE) << std::hex << h;
        EXPECT_EQ(DosQueryProcAddr(h, 0, "TESTMOD_ENTRY", &pfn), ERROR_INVALID_HANDLE) << h;
    }
}

TEST(ModuleLoad, MissingFileGivesTheLoadersReason) {
    char err[256] = "untouched";
    // A value other than NULLHANDLE, to show that a failed load resets the output.
    HMODULE hmod = 77;
    EXPECT_EQ(DosLoadModule(err, sizeof err, "/nonexistent/libnothing.so", &hmod),
              ERROR_FILE_NOT_FOUND);
    // The text is the C library loader's own, passed on unchanged, so the test depends on that
    // wording.
    EXPECT_STREQ(err, "/nonexistent/libnothing.so: cannot open shared object file: No such file "
                      "or directory");
    EXPECT_EQ(hmod, NULLHANDLE);
}

TEST(ModuleLoad, ReasonIsTruncatedAndTerminated) {
    char err[9];
    std::memset(err, 'x', sizeof err);
    HMODULE hmod = NULLHANDLE;
    // Of the nine bytes only eight are offered: seven characters and the NUL fill err[0] to
    // err[7].
    EXPECT_EQ(DosLoadModule(err, 8, "/nonexistent/libnothing.so", &hmod), ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(err, "/nonexi"); // cbName counts the NUL
    EXPECT_EQ(err[8], 'x');       // nothing written past cbName
}

TEST(ModuleLoad, NotAnElfFile) {
    const std::string path = ::testing::TempDir() + "/not_a_module.so";
    {
        std::ofstream out(path, std::ios::binary);
        // 128 bytes are more than the 64 of an ELF64 header, so the content is what gets refused,
        // not the length. The block closes the stream, which puts the bytes on disk before the
        // load.
        out << std::string(128, 'A');
    }
    char err[256] = "";
    HMODULE hmod = NULLHANDLE;
    EXPECT_EQ(DosLoadModule(err, sizeof err, path.c_str(), &hmod), ERROR_BAD_EXE_FORMAT);
    EXPECT_EQ(std::string(err), path + ": invalid ELF header");
    EXPECT_EQ(hmod, NULLHANDLE);
    std::remove(path.c_str());
}

TEST(ModuleLoad, BadArguments) {
    HMODULE hmod = NULLHANDLE;
    EXPECT_EQ(DosLoadModule(nullptr, 0, nullptr, &hmod), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosLoadModule(nullptr, 0, "", &hmod), ERROR_INVALID_PARAMETER);
    // The path is good here, so the missing output pointer is the only cause. A null error buffer
    // of size 0 is no fault in itself: the resource tests load that way.
    EXPECT_EQ(DosLoadModule(nullptr, 0, TESTMOD_PATH, nullptr), ERROR_INVALID_PARAMETER);
}

} // namespace
