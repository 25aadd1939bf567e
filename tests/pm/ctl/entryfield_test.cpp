// Entry field: EN_CHANGE per change, the text limit, text queries that
// truncate, selection clearing and focus notifications.
#include "control_fixture.h"

#include "support/qt_printers.h"
#include "support/recording_proc.h"

#include <QLineEdit>
#include <QTest>
#include <cstring>

namespace ctltest {
namespace {

constexpr USHORT kId = 1022;

// The field starts empty, with right alignment and a margin; tests that need other styles create a
// second field.
class EntryFieldTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        field_ = create(WC_ENTRYFIELD, "", WS_GROUP | ES_RIGHT | ES_MARGIN, kId);
        ASSERT_NE(field_, NULLHANDLE);
        edit_ = widget<QLineEdit>(field_);
        ASSERT_NE(edit_, nullptr);
    }
    // EN_CHANGE carries the field's handle in mp2, not its text; an owner has to query the text.
    Note changed() { return control(kId, EN_CHANGE, static_cast<LONG>(field_)); }
    std::string text() {
        // Holds 63 characters and the null, more than the highest limit a test sets (40), so
        // text() itself does not cut anything off.
        char buf[64] = {};
        WinQueryWindowText(field_, sizeof buf, buf);
        return buf;
    }
    HWND field_ = NULLHANDLE;
    QLineEdit* edit_ = nullptr;
};

TEST_F(EntryFieldTest, StylesShape) {
    EXPECT_EQ(edit_->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(edit_->hasFrame());
    EXPECT_FALSE(edit_->isReadOnly());
    // Has the opposite of the field's styles: centred, read-only and, without ES_MARGIN, no frame.
    HWND plain = create(WC_ENTRYFIELD, "abc", ES_CENTER | ES_READONLY, 2);
    QLineEdit* e = widget<QLineEdit>(plain);
    EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(e->hasFrame());
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_EQ(e->text(), QString("abc"));
    EXPECT_EQ(notes(), std::vector<Note>{}) << "creation with a text does not notify";
}

TEST_F(EntryFieldTest, EveryKeystrokeThatChangesTheTextNotifiesOnce) {
    QTest::keyClicks(edit_, "50");
    // Two notes, because the text changes with each key and the changes are not merged.
    EXPECT_EQ(notes(), (std::vector<Note>{changed(), changed()}));
    EXPECT_EQ(text(), "50");
    QTest::keyClick(edit_, Qt::Key_Backspace);
    EXPECT_EQ(notes(), std::vector<Note>{changed()});
    EXPECT_EQ(text(), "5");
    QTest::keyClick(edit_, Qt::Key_Left); // moves the cursor, changes nothing
    EXPECT_EQ(notes(), std::vector<Note>{});
}

TEST_F(EntryFieldTest, SetWindowTextNotifiesWhenTheContentsChange) {
    struct Step {
        const char* text;
        std::size_t notifications;
    };
    // Each step starts from the text the one before it left, so a repeated text must give no note.
    // That holds for the empty text as well.
    const Step steps[] = {{"100", 1}, {"100", 0}, {"7", 1}, {"", 1}, {"", 0}};
    for (const Step& s : steps) {
        ASSERT_TRUE(WinSetDlgItemText(owner_, kId, s.text));
        // Builds a list of that many equal notes; with 0 it is empty.
        EXPECT_EQ(notes(), std::vector<Note>(s.notifications, changed())) << '"' << s.text << '"';
        EXPECT_EQ(text(), s.text);
        EXPECT_EQ(edit_->text(), QString(s.text));
    }
}

TEST_F(EntryFieldTest, NotificationArrivesWhileTheNewTextIsInPlace) {
    std::string seen;
    // The handler runs inside WinSetWindowText, while the owner is being told. The query it makes
    // must already give the new text. Returning nullopt leaves the message to its usual handling.
    pmtest::setReply([&](HWND, ULONG msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == EN_CHANGE) seen = text();
        return std::nullopt;
    });
    WinSetWindowText(field_, "42");
    EXPECT_EQ(seen, "42");
}

TEST_F(EntryFieldTest, TextLimitIsThirtyTwoUntilChanged) {
    const std::string forty(40, '9');
    WinSetWindowText(field_, forty.c_str());
    // A text that is too long is cut to its first 32 characters, not refused.
    EXPECT_EQ(text(), std::string(32, '9'));
    EXPECT_EQ(WinQueryWindowTextLength(field_), 32);
    WinSetWindowText(field_, "");
    notes();
    QTest::keyClicks(edit_, QString::fromStdString(forty));
    EXPECT_EQ(notes().size(), 32u) << "keystrokes beyond the limit change nothing";
    EXPECT_EQ(LONGFROMMR(WinSendMsg(field_, EM_SETTEXTLIMIT, MPFROMSHORT(40), 0)), TRUE);
    // The field holds 32 characters and now takes 40, so 8 of these 11 keys get in and the last 3
    // change nothing.
    QTest::keyClicks(edit_, "12345678901");
    EXPECT_EQ(text().size(), 40u);
}

TEST_F(EntryFieldTest, QueryDlgItemTextTruncatesToTheBufferAndTerminates) {
    WinSetWindowText(field_, "000000001234");
    char buf[16];
    // The filler shows which bytes the query leaves alone.
    std::memset(buf, '#', sizeof buf);
    // Nine bytes hold eight characters and the null, and the answer counts the characters only.
    EXPECT_EQ(WinQueryDlgItemText(owner_, kId, 9, buf), 8u);
    // Ten bytes are compared: eight zeros, the null, and one filler byte that must be untouched.
    // The explicit length is needed because the text has a null inside.
    EXPECT_EQ(std::string(buf, 10), std::string("00000000\0#", 10));
    // A single byte has room for the null alone, so the answer is 0 and the buffer holds an empty
    // string.
    EXPECT_EQ(WinQueryDlgItemText(owner_, kId, 1, buf), 0u);
    EXPECT_EQ(buf[0], '\0');
}

TEST_F(EntryFieldTest, QueryChangedReportsOnceAfterEachChange) {
    // Asking also resets the flag, which is why the second query after a keystroke answers FALSE.
    auto queryChanged = [&] { return LONGFROMMR(WinSendMsg(field_, EM_QUERYCHANGED, 0, 0)); };
    EXPECT_EQ(queryChanged(), FALSE);
    QTest::keyClicks(edit_, "1");
    EXPECT_EQ(queryChanged(), TRUE);
    EXPECT_EQ(queryChanged(), FALSE);
    WinSetWindowText(field_, "2");
    EXPECT_EQ(queryChanged(), TRUE);
}

TEST_F(EntryFieldTest, ClearDeletesTheSelectionOnly) {
    WinSetWindowText(field_, "12345");
    notes();
    // TRUE even with nothing selected; the call succeeds and leaves the text alone.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(field_, EM_CLEAR, 0, 0)), TRUE);
    EXPECT_EQ(text(), "12345") << "nothing selected";
    EXPECT_EQ(notes(), std::vector<Note>{});
    // Starts at index 1 and is 2 long, so it covers 23 and leaves 145.
    edit_->setSelection(1, 2);
    WinSendMsg(field_, EM_CLEAR, 0, 0);
    EXPECT_EQ(text(), "145");
    EXPECT_EQ(notes(), std::vector<Note>{changed()});
}

TEST_F(EntryFieldTest, FocusNotifications) {
    HWND other = create(WC_ENTRYFIELD, "", 0, 7);
    notes(true);
    // The message is sent directly, TRUE for gaining the focus and FALSE for losing it, so the
    // test does not depend on which window Qt has made active.
    WinSendMsg(field_, WM_SETFOCUS, MPFROMHWND(other), MPFROMSHORT(TRUE));
    WinSendMsg(field_, WM_SETFOCUS, MPFROMHWND(other), MPFROMSHORT(FALSE));
    // Without the argument, notes() would leave both codes out.
    EXPECT_EQ(notes(true),
              (std::vector<Note>{control(kId, EN_SETFOCUS, static_cast<LONG>(field_)),
                                 control(kId, EN_KILLFOCUS, static_cast<LONG>(field_))}));
}

TEST_F(EntryFieldTest, KeysOfTheFieldStayAndNavigationGoesToTheOwner) {
    struct Case {
        USHORT vk;
        bool forwarded;
    };
    // Left and Right move the cursor and stay in the field. The other keys mean nothing in a
    // single line, so the owner gets them for its dialog navigation.
    const Case cases[] = {{VK_LEFT, false}, {VK_RIGHT, false},  {VK_TAB, true},
                          {VK_ESC, true},   {VK_NEWLINE, true}, {VK_DOWN, true}};
    for (const Case& c : cases) {
        pmtest::log().clear();
        MPARAM mp1 = MPFROM2SHORT(KC_VIRTUALKEY, 0);
        MPARAM mp2 = MPFROM2SHORT(0, c.vk);
        MRESULT r = WinSendMsg(field_, WM_CHAR, mp1, mp2);
        if (c.forwarded) {
            EXPECT_TRUE(pmtest::log().matches({{owner_, WM_CHAR, pmtest::sent, mp1, mp2}})) << c.vk;
        } else {
            // FALSE with an empty log: the key is neither used through this message nor passed on.
            EXPECT_EQ(LONGFROMMR(r), FALSE) << c.vk;
            EXPECT_TRUE(pmtest::log().matches({})) << c.vk;
        }
    }
}

} // namespace
} // namespace ctltest
