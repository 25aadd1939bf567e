// Drop-down list: items, selection, the text it shows, notifications for
// messages and for the user's choices, and its shape.
#include "control_fixture.h"

#include "driver/qt/input_gate.h"
#include "support/qt_printers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace ctltest {
namespace {

constexpr USHORT kId = 1013;

// Each test starts with WHITE, BLACK and BLUE at indexes 0 to 2, nothing selected and an empty
// log.
class ComboBoxTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The height of 200 includes the room for the dropped list; the closed box takes up only
        // the top of it.
        combo_ =
            create(WC_COMBOBOX, "", WS_TABSTOP | CBS_DROPDOWNLIST, kId, nullptr, 80, 20, 140, 200);
        ASSERT_NE(combo_, NULLHANDLE);
        box_ = widget<QComboBox>(combo_);
        ASSERT_NE(box_, nullptr);
        for (const char* name : {"WHITE", "BLACK", "BLUE"})
            WinSendMsg(combo_, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(name));
        notes();
    }
    LONG send(ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) {
        // LIT_NONE and LIT_ERROR are negative, so the unsigned result is turned back into a signed
        // one before it is compared.
        return static_cast<LONG>(LONGFROMMR(WinSendMsg(combo_, msg, mp1, mp2)));
    }
    LONG selection(SHORT start = LIT_FIRST) {
        return send(LM_QUERYSELECTION, MPFROMSHORT(start), nullptr);
    }
    // What the box shows is kept apart from what selection() reports: after LIT_NONE the old text
    // still shows, and after EM_CLEAR an item can be selected with nothing shown.
    QString shown() { return box_->currentIndex() < 0 ? QString() : box_->currentText(); }
    Note note(USHORT code) { return control(kId, code, static_cast<LONG>(combo_)); }

    HWND combo_ = NULLHANDLE;
    QComboBox* box_ = nullptr;
};

TEST_F(ComboBoxTest, InsertingAppendsWithoutSelectingOrNotifying) {
    EXPECT_EQ(send(LM_QUERYITEMCOUNT), 3);
    EXPECT_EQ(selection(), LIT_NONE);
    EXPECT_EQ(shown(), QString());
    // Inserting answers the index of the new item, here 3 after the items 0 to 2.
    EXPECT_EQ(send(LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("RED")), 3);
    // PINK at the front moves the others up by one, so WHITE is now item 1 and RED item 4.
    EXPECT_EQ(send(LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("PINK")), 0);
    // The list has five items by now. Index 9 is beyond its end and is refused, not taken as an
    // append; a null text is refused as well.
    EXPECT_EQ(send(LM_INSERTITEM, MPFROMSHORT(9), MPFROMP("x")), LIT_ERROR);
    EXPECT_EQ(send(LM_INSERTITEM, MPFROMSHORT(LIT_END), nullptr), LIT_ERROR);
    char buf[8];
    // mp1 carries the item and the buffer size. The answer counts the characters copied without
    // the terminating null: 5 for WHITE.
    EXPECT_EQ(send(LM_QUERYITEMTEXT, MPFROM2SHORT(1, sizeof buf), MPFROMP(buf)), 5);
    EXPECT_STREQ(buf, "WHITE");
    // Three bytes hold two characters and the null, so the text is cut to WH and the answer is 2.
    EXPECT_EQ(send(LM_QUERYITEMTEXT, MPFROM2SHORT(1, 3), MPFROMP(buf)), 2);
    EXPECT_STREQ(buf, "WH");
    EXPECT_EQ(send(LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(4)), 3);
    EXPECT_EQ(notes(), std::vector<Note>{});
}

TEST_F(ComboBoxTest, SelectItemShowsItsTextAndNotifiesSelectionThenText) {
    EXPECT_EQ(send(LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE)), TRUE);
    EXPECT_EQ(notes(), (std::vector<Note>{note(CBN_LBSELECT), note(CBN_EFCHANGE)}));
    EXPECT_EQ(shown(), QString("BLACK"));
    // With a single selection the start index makes no difference, not even 7, which is past the
    // last item.
    for (SHORT start : {SHORT{LIT_FIRST}, SHORT{0}, SHORT{1}, SHORT{2}, SHORT{7}})
        EXPECT_EQ(selection(start), 1) << "start " << start;
    send(LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    EXPECT_EQ(notes(), std::vector<Note>{}) << "nothing changed";
}

TEST_F(ComboBoxTest, SelectNoneThenClearShowsNothing) {
    send(LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
    notes();
    // Takes away the list's selection only, so the owner hears of the selection and not of the
    // text.
    EXPECT_EQ(send(LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(TRUE)), TRUE);
    EXPECT_EQ(notes(), std::vector<Note>{note(CBN_LBSELECT)});
    EXPECT_EQ(selection(), LIT_NONE);
    EXPECT_EQ(shown(), QString("BLUE")) << "the text stays until EM_CLEAR";
    EXPECT_EQ(send(EM_CLEAR), TRUE);
    EXPECT_EQ(notes(), std::vector<Note>{note(CBN_EFCHANGE)});
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(box_->currentIndex(), -1);
    EXPECT_EQ(selection(), LIT_NONE);
    // Filled beforehand, so the empty string below proves that the query wrote the terminator and
    // did not just answer 0.
    char buf[16] = "junk";
    EXPECT_EQ(WinQueryWindowText(combo_, sizeof buf, buf), 0);
    EXPECT_STREQ(buf, "");
}

TEST_F(ComboBoxTest, ClearKeepsTheSelection) {
    send(LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    notes();
    send(EM_CLEAR);
    EXPECT_EQ(notes(), std::vector<Note>{note(CBN_EFCHANGE)});
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(shown(), QString());
    // Item 0 was still selected, so choosing it again brings back the text without a note about
    // the selection.
    send(LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    EXPECT_EQ(notes(), std::vector<Note>{note(CBN_EFCHANGE)}) << "the text came back";
}

TEST_F(ComboBoxTest, DeselectingTheSelectedItem) {
    send(LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    notes();
    // Deselecting an item that is not selected succeeds without doing anything. Only the second
    // message below changes something, hence the single note at the end.
    EXPECT_EQ(send(LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(FALSE)), TRUE);
    EXPECT_EQ(selection(), 1) << "item 0 was not selected";
    send(LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(FALSE));
    EXPECT_EQ(selection(), LIT_NONE);
    EXPECT_EQ(notes(), std::vector<Note>{note(CBN_LBSELECT)});
}

TEST_F(ComboBoxTest, SelectingOutOfRangeFailsAndChangesNothing) {
    send(LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    notes();
    // 3 is the first index past the end. The negative values begin at -2 because -1 is LIT_NONE,
    // which is accepted.
    for (SHORT bad : {SHORT{3}, SHORT{100}, SHORT{-2}, SHORT{-30000}}) {
        EXPECT_EQ(send(LM_SELECTITEM, MPFROMSHORT(bad), MPFROMSHORT(TRUE)), FALSE) << bad;
        EXPECT_EQ(selection(), 1) << bad;
        EXPECT_EQ(shown(), QString("BLACK")) << bad;
    }
    EXPECT_EQ(notes(), std::vector<Note>{});
}

TEST_F(ComboBoxTest, UserChoiceWithTheKeyboardNotifiesSelectionThenText) {
    send(LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    notes();
    box_->setFocus();
    QTest::keyClick(box_, Qt::Key_Down);
    // A choice by key gives the same notes in the same order as LM_SELECTITEM, so an owner need
    // not tell them apart.
    EXPECT_EQ(notes(), (std::vector<Note>{note(CBN_LBSELECT), note(CBN_EFCHANGE)}));
    EXPECT_EQ(selection(), 1);
    EXPECT_EQ(shown(), QString("BLACK"));
}

TEST_F(ComboBoxTest, UserChoiceFromTheOpenList) {
    EXPECT_EQ(send(CBM_SHOWLIST, MPFROMSHORT(TRUE)), TRUE);
    EXPECT_EQ(notes(), std::vector<Note>{note(CBN_SHOWLIST)});
    QAbstractItemView* view = box_->view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(send(CBM_ISLISTSHOWING), TRUE);
    // The view is asked where the third item lies, and the click goes to the middle of it, so no
    // row height is assumed.
    QRect item = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    // The choice is told after the list was shown, and closing the list adds no note of its own.
    EXPECT_EQ(notes(), (std::vector<Note>{note(CBN_LBSELECT), note(CBN_EFCHANGE)}));
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(shown(), QString("BLUE"));
}

// Closed, the box keeps Up and Down for its selection and hands the other
// navigation keys on; open, every key is the list's.
TEST_F(ComboBoxTest, WhichKeysTheBoxKeeps) {
    // In WM_CHAR the flags are in the low half of mp1 and the virtual key in the high half of mp2.
    const MPARAM virtualKey = MPFROM2SHORT(KC_VIRTUALKEY, 0);
    for (USHORT vk : {VK_TAB, VK_LEFT, VK_RIGHT, VK_ESC}) {
        pmtest::log().clear();
        WinSendMsg(combo_, WM_CHAR, virtualKey, MPFROM2SHORT(0, vk));
        // The owner has to get the key as a sent WM_CHAR with both parameters unchanged, and
        // nothing besides.
        EXPECT_TRUE(pmtest::log().matches(
            {{owner_, WM_CHAR, pmtest::sent, virtualKey, MPFROM2SHORT(0, vk)}}))
            << "key " << vk;
    }
    pmtest::log().clear();
    // TRUE means that the box used the key, so it does not go on to the owner.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, WM_CHAR, virtualKey, MPFROM2SHORT(0, VK_DOWN))), TRUE);
    EXPECT_EQ(notes(), (std::vector<Note>{note(CBN_LBSELECT), note(CBN_EFCHANGE)}));
    EXPECT_EQ(selection(), 0) << "from nothing shown, the first item";
    EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, WM_CHAR, virtualKey, MPFROM2SHORT(0, VK_DOWN))), TRUE);
    EXPECT_EQ(selection(), 1);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, WM_CHAR, virtualKey, MPFROM2SHORT(0, VK_UP))), TRUE);
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(shown(), QString("WHITE"));
    // Alt+Down is not a step (Qt opens the list with it).
    const MPARAM altKey = MPFROM2SHORT(KC_VIRTUALKEY | KC_ALT, 0);
    pmtest::log().clear();
    WinSendMsg(combo_, WM_CHAR, altKey, MPFROM2SHORT(0, VK_DOWN));
    EXPECT_TRUE(
        pmtest::log().matches({{owner_, WM_CHAR, pmtest::sent, altKey, MPFROM2SHORT(0, VK_DOWN)}}));
    EXPECT_EQ(selection(), 0);
    send(CBM_SHOWLIST, MPFROMSHORT(TRUE));
    notes();
    pmtest::log().clear();
    // FALSE with an empty log: the open list neither uses the message nor hands it to the owner,
    // so Tab cannot move the focus from under it.
    for (USHORT vk : {VK_DOWN, VK_TAB})
        EXPECT_EQ(LONGFROMMR(WinSendMsg(combo_, WM_CHAR, virtualKey, MPFROM2SHORT(0, vk))), FALSE);
    EXPECT_TRUE(pmtest::log().matches({}));
    EXPECT_EQ(selection(), 0) << "the open list chooses only when Qt hands it the key";
    // Closes the list so that no pop-up is open when the fixture destroys the windows.
    send(CBM_SHOWLIST, MPFROMSHORT(FALSE));
}

// The settings dialog is system-modal; its list pops up in a window of its own,
// and the keys pressed there still choose in the list.
TEST_F(ComboBoxTest, OpenListInASystemModalWindowTakesItsKeys) {
    // The mark is on the owner's top-level window while the list pops up in another one, so the
    // keys below arrive outside the window that is marked.
    pmx::windowWidget(owner_)->window()->setProperty(pm::qt::kSysModalProperty, true);
    send(LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    send(CBM_SHOWLIST, MPFROMSHORT(TRUE));
    notes();
    pmtest::log().clear();
    QAbstractItemView* view = box_->view();
    ASSERT_TRUE(view->isVisible());
    // Two steps take the list from item 0 to item 2. They are not told one by one; only Return
    // makes the choice, so the owner gets one pair of notes.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    std::vector<ULONG> received;
    // The messages are copied out before notes() is called, because notes() empties the log.
    for (const pmtest::LoggedMsg& m : pmtest::log().entries())
        received.push_back(m.msg);
    EXPECT_EQ(received, (std::vector<ULONG>{WM_CONTROL, WM_CONTROL}))
        << "no key reached the window underneath";
    EXPECT_EQ(notes(), (std::vector<Note>{note(CBN_LBSELECT), note(CBN_EFCHANGE)}));
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(shown(), QString("BLUE"));
}

TEST_F(ComboBoxTest, ClosedBoxSitsAtTheTopOfTheWindow) {
    QWidget* window = pmx::windowWidget(combo_);
    // The window keeps its full height while closed; only the mask checked below cuts it down to
    // the box.
    ASSERT_EQ(window->height(), 200);
    QRect box = box_->geometry();
    EXPECT_EQ(box.top(), 0);
    EXPECT_EQ(box.width(), 140);
    // The box takes the height Qt prefers for it, not that of the window. The fixed bound after it
    // catches a hint that has grown to list size.
    EXPECT_EQ(box.height(), box_->sizeHint().height());
    EXPECT_LT(box.height(), 40);
    EXPECT_EQ(window->mask(), QRegion(box)) << "below the box the window lets siblings show";
}

TEST_F(ComboBoxTest, DeleteAllEmptiesEverything) {
    send(LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    notes();
    EXPECT_EQ(send(LM_DELETEALL), TRUE);
    EXPECT_EQ(send(LM_QUERYITEMCOUNT), 0);
    EXPECT_EQ(selection(), LIT_NONE);
    // Unlike selecting LIT_NONE, deleting the items takes the shown text away too.
    EXPECT_EQ(shown(), QString());
}

} // namespace
} // namespace ctltest
