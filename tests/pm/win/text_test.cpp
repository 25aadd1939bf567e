// Window texts: stored, queried, truncated with a NUL, routed through messages.
#include "core_fixture.h"
#include "support/case_names.h"

#include <cstring>

namespace {

// Sets window texts and reads them back through buffers of different sizes, directly and by dialog
// item id. The size passed in counts the terminating NUL, while the returned count does not, so a
// text of 5 characters needs a buffer of 6. Other tests look at the messages that carry the text,
// or replace the window's answer to them through the fixture's reply hook.
struct TextCase {
    LONG bufferSize;
    LONG returned;
    const char* expected;
};

// A case has no name field, so the test name is made from this output: "buffer 5" becomes
// buffer_5. Sizes must therefore stay distinct.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "buffer " << c.bufferSize;
}

class Texts : public CoreTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(Texts, QueryTruncatesAndTerminates) {
    const HWND h = create(HWND_DESKTOP, 1);
    ASSERT_TRUE(WinSetWindowText(h, "Clock"));
    // One byte larger than the largest size in the table, so that buf[c.bufferSize] is still
    // inside the array.
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    const TextCase& c = GetParam();
    EXPECT_EQ(WinQueryWindowText(h, c.bufferSize, buf), c.returned);
    EXPECT_STREQ(buf, c.expected);
    EXPECT_EQ(buf[c.bufferSize], 'x') << "nothing written past the buffer";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Texts,
                         ::testing::Values(TextCase{1, 0, ""}, TextCase{2, 1, "C"},
                                           TextCase{5, 4, "Cloc"}, TextCase{6, 5, "Clock"},
                                           TextCase{15, 5, "Clock"}),
                         testnames::caseName);

TEST_F(CoreTest, TextTravelsAsWindowParams) {
    const HWND h = create(HWND_DESKTOP, 1);
    // Drops what creation logged, so that the count below covers the set call alone.
    log.clear();
    ASSERT_TRUE(WinSetWindowText(h, "abc"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].msg, WM_SETWINDOWPARAMS);
    EXPECT_EQ(WinQueryWindowTextLength(h), 3);
    EXPECT_EQ(log.entries().back().msg, WM_QUERYWINDOWPARAMS);
}

TEST_F(CoreTest, ControlMayOwnItsText) {
    const HWND h = create(HWND_DESKTOP, 1);
    reply([](HWND, ULONG msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_QUERYWINDOWPARAMS) return std::nullopt;
        auto* wp = static_cast<WNDPARAMS*>(mp1);
        if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = 99; // claims more than any buffer holds
        if (wp->fsStatus & WPM_TEXT) {
            // strncpy writes no NUL when the text fills the count, so the terminator expected
            // below has to come from WinQueryWindowText.
            std::strncpy(wp->pszText, "owned", wp->cchText);
            wp->cchText = 99;
        }
        return MRFROMLONG(TRUE);
    });
    char buf[4];
    EXPECT_EQ(WinQueryWindowText(h, 4, buf), 3) << "never more than the buffer holds";
    EXPECT_STREQ(buf, "own");
    // With no buffer to limit it, the claimed length is passed on as it is.
    EXPECT_EQ(WinQueryWindowTextLength(h), 99);
}

// A size of 0 leaves no room even for the NUL, so the byte must stay untouched.
TEST_F(CoreTest, EmptyBufferIsRefused) {
    const HWND h = create(HWND_DESKTOP, 1);
    WinSetWindowText(h, "abc");
    char c = 'x';
    EXPECT_EQ(WinQueryWindowText(h, 0, &c), 0);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(WinQueryWindowText(h, 4, nullptr), 0);
    EXPECT_EQ(WinGetLastError(hab), PMERR_PARAMETER_OUT_OF_RANGE);
}

TEST_F(CoreTest, NullTextIsEmptyAndCreationTextIsKept) {
    const HWND h = WinCreateWindow(HWND_DESKTOP, kRecClass, "Initial", 0, 0, 0, 0, 0, 0, HWND_TOP,
                                   1, nullptr, nullptr);
    EXPECT_EQ(WinQueryWindowTextLength(h), 7);
    EXPECT_TRUE(WinSetWindowText(h, nullptr));
    EXPECT_EQ(WinQueryWindowTextLength(h), 0);
}

TEST_F(CoreTest, DialogItemTextAndMessagesGoThroughTheId) {
    const HWND dlg = create(HWND_DESKTOP, 1);
    const HWND item = create(dlg, 1022);
    EXPECT_EQ(WinSetDlgItemText(dlg, 1022, "12345678901"), TRUE);
    char buf[9];
    // Of the 11 characters, 8 fit beside the NUL in 9 bytes.
    EXPECT_EQ(WinQueryDlgItemText(dlg, 1022, sizeof buf, buf), 8u);
    EXPECT_STREQ(buf, "12345678");
    log.clear();
    WinSendDlgItemMsg(dlg, 1022, WM_USER, mp(1), mp(2));
    // The message arrives at the item itself and the dialog sees nothing.
    expectLog({{item, WM_USER, sent, mp(1), mp(2)}});
    EXPECT_EQ(WinSetDlgItemText(dlg, 999, "x"), FALSE);
    EXPECT_EQ(WinQueryDlgItemText(dlg, 999, sizeof buf, buf), 0u);
    // An unknown id still empties the buffer, which held "12345678" until then.
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(WinSendDlgItemMsg(dlg, 999, WM_USER, 0, 0), nullptr);
}

} // namespace
