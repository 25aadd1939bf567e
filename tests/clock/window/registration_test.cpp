// REGISTERPLUGINPROC as a host calls it: the record bytes, the count, the result.
#include "module_under_test.h"

#include "pm/pm.h"
#include "support/case_names.h"
#include "support/pm_session.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Two records are passed although one is filled: the second shows any write past the end of the
// first.
constexpr std::size_t kRecord = sizeof(PluginClassInfo);
using TwoRecords = std::array<BYTE, 2 * kRecord>;

// The first record as the plug-in leaves a field that held `pattern`.
TwoRecords expectedRecords(BYTE pattern) {
    TwoRecords bytes;
    bytes.fill(pattern);
    const char name[] = "BarhostDigitalClockClass";
    std::memcpy(bytes.data(), name, sizeof name); // 24 characters and the NUL
    const BYTE sizes[] = {0xDE, 0x01, 0x00, 0x00, 0xDE, 0x01, 0x00, 0x00, 10};
    // These nine bytes cover offsets 250 to 258. What lies between the name's NUL and offset 250,
    // and everything from 259 on, must still hold the pattern.
    std::memcpy(bytes.data() + 250, sizes, sizeof sizes);
    return bytes;
}

struct Call {
    const char* what;
    USHORT countIn;
    BYTE pattern;
    // False passes a made-up anchor block handle in place of the session's.
    bool validHab;
};

using testnames::PrintTo; // a case prints as its own words

class RegistrationTest : public pmtest::PmTest, public ::testing::WithParamInterface<Call> {};

TEST_P(RegistrationTest, FillsTheFirstRecordOnlyAndCountsOne) {
    const Call& c = GetParam();
    TwoRecords records;
    records.fill(c.pattern);
    // The count must be overwritten, not added to: 5 going in comes back as 1.
    USHORT count = c.countIn;
    const HAB hab = c.validHab ? hab_ : HAB(0x7777);
    const ULONG rc = segtest::registerEntry()(
        segtest::clockModule(), hab, reinterpret_cast<PluginClassInfo*>(records.data()), &count);
    // Expected in the invalid anchor block case too, so a host cannot tell from this result
    // whether the class was registered.
    EXPECT_EQ(rc, 1u);
    EXPECT_EQ(count, 1u);
    const TwoRecords expected = expectedRecords(c.pattern);
    // Compared byte by byte so that a failure names the first offset that differs.
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(records[i], expected[i]) << "byte " << i;
}

const Call kCalls[] = {
    {"count 0, zeroed records", 0, 0x00, true},
    {"count 5 comes back as 1", 5, 0x00, true},
    {"patterned name field keeps bytes 25..249", 1, 0x5A, true},
    {"count 0xFFFF", 0xFFFF, 0xFF, true},
    {"invalid anchor block: registration fails, result still 1", 3, 0x33, false},
};

INSTANTIATE_TEST_SUITE_P(Calls, RegistrationTest, ::testing::ValuesIn(kCalls), testnames::caseName);

TEST_F(RegistrationTest, TwoCallsLeaveWhatOneCallLeaves) {
    TwoRecords once, twice;
    once.fill(0x6B);
    twice.fill(0x6B);
    // Starting from 9 shows that the entry point sets the counts.
    USHORT countOnce = 9, countTwice = 9;
    auto entry = segtest::registerEntry();
    entry(segtest::clockModule(), hab_, reinterpret_cast<PluginClassInfo*>(once.data()),
          &countOnce);
    entry(segtest::clockModule(), hab_, reinterpret_cast<PluginClassInfo*>(twice.data()),
          &countTwice);
    // The second call on the same record, with the class already registered, must report 1 again
    // and change nothing.
    EXPECT_EQ(entry(segtest::clockModule(), hab_, reinterpret_cast<PluginClassInfo*>(twice.data()),
                    &countTwice),
              1u);
    EXPECT_EQ(countOnce, 1u);
    EXPECT_EQ(countTwice, 1u);
    EXPECT_EQ(once, twice);
}

TEST_F(RegistrationTest, TheClassTakesWindowsWithAPointerSizedWord) {
    // The class has to exist before WinCreateWindow can find it by name.
    segtest::registerClockClass();
    ClockData* block = segtest::newBlock();
    // The block goes in as creation data, and the window is expected to keep its address in word
    // 0.
    const HWND hwnd = WinCreateWindow(HWND_DESKTOP, segtest::kClockClass, "", 0, 0, 0, 80, 20,
                                      NULLHANDLE, HWND_TOP, 1, block, nullptr);
    ASSERT_NE(hwnd, NULLHANDLE);
    // The whole address survives in word 0: on LP64 its upper half matters.
    EXPECT_EQ(WinQueryWindowPtr(hwnd, 0), static_cast<PVOID>(block));
    WinDestroyWindow(hwnd);
}

TEST_F(RegistrationTest, TheLatestCallsModuleHandleLoadsTheMenu) {
    PluginClassInfo records[1] = {};
    USHORT count = 0;
    auto entry = segtest::registerEntry();
    struct Step {
        HMODULE hmod;
        bool menu;
    };
    // The handle that is no module comes first, so a menu in the second step proves that the later
    // call replaced it. The order also leaves the real handle as the last one registered.
    const Step steps[] = {{HMODULE(0x4242), false}, {segtest::clockModule(), true}};
    for (const Step& step : steps) {
        entry(step.hmod, hab_, records, &count);
        // A new block for each step, so a menu handle left by one cannot be taken for the other's.
        ClockData* block = segtest::newBlock();
        const HWND hwnd = WinCreateWindow(HWND_DESKTOP, segtest::kClockClass, "", 0, 0, 0, 80, 20,
                                          NULLHANDLE, HWND_TOP, 1, block, nullptr);
        // The window must come up even when its menu cannot be loaded; a missing menu shows only
        // in hwndMenu.
        ASSERT_NE(hwnd, NULLHANDLE);
        EXPECT_EQ(segtest::field(block->hwndMenu) != NULLHANDLE, step.menu)
            << "module " << step.hmod;
        WinDestroyWindow(hwnd);
    }
}

} // namespace
