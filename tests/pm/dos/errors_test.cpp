// Every Dos call that fails returns its APIRET and leaves the same value as
// the last error, which WinGetLastError reads (and clears); a call that
// succeeds leaves the last error alone.
#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct DosRefusal {
    const char* name;
    // The call is stored and runs only inside the test, after the last error has been cleared, not
    // while the table is being built.
    std::function<APIRET()> call;
    APIRET rc;
};

using testnames::PrintTo; // a case prints as its own words

const DosRefusal kRefusals[] = {
    {"AllocMemWithoutAnAddress", [] { return DosAllocMem(nullptr, 16, PAG_COMMIT); },
     ERROR_INVALID_PARAMETER},
    {"AllocMemOfNothing",
     [] {
         PVOID p = nullptr;
         return DosAllocMem(&p, 0, PAG_COMMIT);
     },
     ERROR_INVALID_PARAMETER},
    {"FreeMemOfNoObject",
     [] {
         // The address is valid and readable but never came from DosAllocMem, so the refusal must
         // come from the allocator's own records and not from the pointer being unusable.
         static int notAnObject = 0;
         return DosFreeMem(&notAnObject);
     },
     ERROR_INVALID_ADDRESS},
    {"GetDateTimeWithoutARecord", [] { return DosGetDateTime(nullptr); }, ERROR_INVALID_PARAMETER},
    {"QuerySysInfoOfAnotherValue",
     [] {
         ULONG v = 0;
         return DosQuerySysInfo(1, 1, &v, sizeof v);
     },
     ERROR_INVALID_PARAMETER},
    {"QuerySysInfoIntoTooSmallABuffer",
     [] {
         ULONG v = 0;
         // The variable has its full size, and only the size claimed for it, 2, is too small for
         // the value.
         return DosQuerySysInfo(QSV_MS_COUNT, QSV_MS_COUNT, &v, 2);
     },
     ERROR_BUFFER_OVERFLOW},
    {"LoadModuleThatIsNotThere",
     [] {
         char reason[64];
         HMODULE h = NULLHANDLE;
         return DosLoadModule(reason, sizeof reason, "/nonexistent/libnothing.so", &h);
     },
     ERROR_FILE_NOT_FOUND},
    {"QueryProcAddrOfNoModule",
     [] {
         PFN pfn = nullptr;
         return DosQueryProcAddr(NULLHANDLE, 0, "x", &pfn);
     },
     ERROR_INVALID_HANDLE},
    {"FreeModuleOfNoModule", [] { return DosFreeModule(0x50ff0001); }, ERROR_INVALID_HANDLE},
};

class DosError : public ::testing::TestWithParam<DosRefusal> {};

TEST_P(DosError, ReturnedAndLeftAsTheLastError) {
    // Reading clears the error, so one left by an earlier test can't be mistaken for the one this
    // call should leave.
    WinGetLastError(NULLHANDLE);
    EXPECT_EQ(GetParam().call(), GetParam().rc);
    EXPECT_EQ(WinGetLastError(NULLHANDLE), GetParam().rc);
    // The read just above cleared the error, so a second one finds 0.
    EXPECT_EQ(WinGetLastError(NULLHANDLE), 0u);
}

INSTANTIATE_TEST_SUITE_P(Calls, DosError, ::testing::ValuesIn(kRefusals), testnames::caseName);

TEST(DosErrors, ASucceedingCallLeavesTheLastErrorAlone) {
    WinGetLastError(NULLHANDLE);
    // Plants an error for the successful calls to leave alone. It must not be read until the end,
    // because reading would clear it, and the final check could then no longer tell whether a
    // successful call had overwritten it.
    EXPECT_EQ(DosGetDateTime(nullptr), ERROR_INVALID_PARAMETER);
    DATETIME dt{};
    EXPECT_EQ(DosGetDateTime(&dt), NO_ERROR);
    PVOID p = nullptr;
    ASSERT_EQ(DosAllocMem(&p, 16, PAG_COMMIT), NO_ERROR);
    EXPECT_EQ(DosFreeMem(p), NO_ERROR);
    EXPECT_EQ(WinGetLastError(NULLHANDLE), ERROR_INVALID_PARAMETER);
}

} // namespace
