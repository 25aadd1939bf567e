// Window words: bounds, sizes and the reserved indices.
#include "core_fixture.h"
#include "support/case_names.h"

namespace {

// Reads and writes the extra bytes that a window class reserves for each window, as 2-, 4- and
// 8-byte values at byte offsets. An access succeeds only if all its bytes lie inside the reserved
// area; otherwise a write returns FALSE and a read gives zero. Certain negative indices reach the
// window's id and style instead of these bytes.
struct WordCase {
    const char* name;
    LONG index;
    bool fits; // kRecWords = 16 bytes
};

using testnames::PrintTo; // a case prints as its own words

class Words : public CoreTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(Words, ULongFitsOrFails) {
    const HWND h = create(HWND_DESKTOP, 1);
    const WordCase& c = GetParam();
    EXPECT_EQ(WinSetWindowULong(h, c.index, 0xdeadbeef), c.fits ? TRUE : FALSE);
    // A refused write and an untouched word both read as 0, so the error code below is what shows
    // the refusal.
    EXPECT_EQ(WinQueryWindowULong(h, c.index), c.fits ? 0xdeadbeefu : 0u);
    EXPECT_EQ(WinGetLastError(hab), c.fits ? 0u : PMERR_PARAMETER_OUT_OF_RANGE);
}

// Four bytes from index 12 end exactly at 16, while from 13 they would take bytes 13 to 16, one
// too many. Being negative is not enough to count as a reserved index, as -3 shows.
INSTANTIATE_TEST_SUITE_P(Bounds, Words,
                         ::testing::Values(WordCase{"first", 0, true}, WordCase{"last", 12, true},
                                           WordCase{"straddles", 13, false},
                                           WordCase{"beyond", 16, false},
                                           WordCase{"negative", -3, false},
                                           WordCase{"huge", 0x7ffffff0, false}),
                         testnames::caseName);

TEST_F(CoreTest, WordsStartZeroed) {
    const HWND h = create(HWND_DESKTOP, 1);
    // Steps of 4 cover all 16 bytes without overlap.
    for (LONG i = 0; i < 16; i += 4)
        EXPECT_EQ(WinQueryWindowULong(h, i), 0u);
}

TEST_F(CoreTest, FourAndEightByteWordsAtIndexZero) {
    ASSERT_TRUE(WinRegisterClass(hab, "Four", recProc, 0, 4));
    ASSERT_TRUE(WinRegisterClass(hab, "Eight", recProc, 0, 8));
    const HWND four =
        WinCreateWindow(HWND_DESKTOP, "Four", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, 0, 0);
    const HWND eight =
        WinCreateWindow(HWND_DESKTOP, "Eight", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 2, 0, 0);
    int target = 0;
    EXPECT_EQ(WinSetWindowULong(four, 0, 5), TRUE);
    EXPECT_EQ(WinSetWindowPtr(four, 0, &target), FALSE) << "a pointer needs 8 bytes";
    EXPECT_EQ(WinQueryWindowPtr(four, 0), nullptr);
    // The refused pointer write must not have changed part of the word.
    EXPECT_EQ(WinQueryWindowULong(four, 0), 5u);
    EXPECT_EQ(WinSetWindowPtr(eight, 0, &target), TRUE);
    EXPECT_EQ(WinQueryWindowPtr(eight, 0), &target);
    // Eight bytes from index 1 would end one past the area, although index 1 itself is inside.
    EXPECT_EQ(WinSetWindowPtr(eight, 1, &target), FALSE);
    // This overwrites the top two bytes of the stored pointer, so it has to follow the pointer
    // checks.
    EXPECT_EQ(WinSetWindowUShort(eight, 6, 0xabcd), TRUE);
    EXPECT_EQ(WinQueryWindowUShort(eight, 6), 0xabcd);
    EXPECT_EQ(WinSetWindowUShort(eight, 7, 1), FALSE);
}

// 0x11223344 is stored as 44 33 22 11. Reading four bytes from index 1 gives 33 22 11 and the
// still zero byte 4, hence 0x00112233. Indices need no alignment.
TEST_F(CoreTest, WordsAreLittleEndianBytes) {
    const HWND h = create(HWND_DESKTOP, 1);
    WinSetWindowULong(h, 0, 0x11223344);
    EXPECT_EQ(WinQueryWindowUShort(h, 0), 0x3344);
    EXPECT_EQ(WinQueryWindowUShort(h, 2), 0x1122);
    EXPECT_EQ(WinQueryWindowULong(h, 1), 0x00112233u);
}

TEST_F(CoreTest, ReservedIndicesReachIdAndStyle) {
    const HWND h = create(HWND_DESKTOP, 42, WS_DISABLED);
    EXPECT_EQ(WinQueryWindowUShort(h, QWS_ID), 42);
    EXPECT_EQ(WinQueryWindowULong(h, QWS_ID), 42u);
    EXPECT_EQ(WinQueryWindowULong(h, QWL_STYLE), WS_DISABLED);
    EXPECT_EQ(WinSetWindowUShort(h, QWS_ID, 43), TRUE);
    // The new id takes effect for lookups at once, not just for reading it back.
    EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, 43), h);
    // Clearing the style also clears WS_DISABLED, which is why the window counts as enabled next.
    EXPECT_EQ(WinSetWindowULong(h, QWL_STYLE, 0), TRUE);
    EXPECT_TRUE(WinIsWindowEnabled(h));
    // The style index holds no pointer, so a pointer read gives null.
    EXPECT_EQ(WinQueryWindowPtr(h, QWL_STYLE), nullptr);
}

} // namespace
