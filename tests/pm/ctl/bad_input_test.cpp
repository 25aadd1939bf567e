// Messages to destroyed controls, controls destroyed from inside their own
// notifications, and nonsense parameters.
#include "control_fixture.h"

#include "support/recording_proc.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ctltest {
namespace {

const SLDCDATA kScale{sizeof(SLDCDATA), 100, 1, 100, 1};
// Addresses the slider arm by increment rather than by pixel.
const MPARAM kArm = MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE);

class BadInputTest : public ControlsTest {};

// The handles are kept after the windows are gone. Each later call must answer 0 or FALSE, and the
// owner must not hear of any of them.
TEST_F(BadInputTest, MessagesToDestroyedControlsFail) {
    HWND button = create(WC_BUTTON, "b", BS_AUTORADIOBUTTON, 1);
    HWND field = create(WC_ENTRYFIELD, "abc", 0, 2);
    HWND combo = create(WC_COMBOBOX, "", CBS_DROPDOWNLIST, 3, nullptr, 0, 0, 80, 100);
    HWND slider = create(WC_SLIDER, "", SLS_BUTTONSLEFT, 4, &kScale);
    HWND label = create(WC_STATIC, "x", SS_TEXT, 5);
    for (HWND h : {button, field, combo, slider, label}) {
        ASSERT_NE(h, NULLHANDLE);
        ASSERT_TRUE(WinDestroyWindow(h));
    }
    EXPECT_EQ(LONGFROMMR(WinSendMsg(button, BM_CLICK, 0, 0)), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(button, BM_QUERYCHECK, 0, 0)), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(button, BM_QUERYCHECKINDEX, 0, 0)), 0u);
    char buf[8] = "junk";
    EXPECT_EQ(WinQueryWindowText(field, sizeof buf, buf), 0);
    EXPECT_FALSE(WinSetWindowText(field, "x"));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("a"))), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(combo, LM_SELECTITEM, 0, MPFROMSHORT(TRUE))), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(slider, SLM_SETSLIDERINFO, kArm, MPFROMLONG(5))), 0u);
    EXPECT_FALSE(WinSetWindowText(label, "y"));
    EXPECT_EQ(notes(), std::vector<Note>{});
}

// The owner destroys the button while Qt is still inside the check box's own click signal. The PM
// window has to go at once, but the widget must outlive the signal, or Qt would return into a
// freed object.
TEST_F(BadInputTest, OwnerDestroysTheButtonFromItsOwnClick) {
    HWND button = create(WC_BUTTON, "Day", BS_AUTOCHECKBOX, 7);
    // QPointer turns null when the widget is deleted, so it can be tested afterwards without
    // touching freed memory.
    QPointer<QCheckBox> box = widget<QCheckBox>(button);
    ASSERT_TRUE(box);
    pmtest::setReply([&](HWND, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_CONTROL) WinDestroyWindow(button);
        return std::nullopt;
    });
    QTest::mouseClick(box.data(), Qt::LeftButton);
    // The reply captures a local by reference, so it must not stay installed after the test.
    pmtest::clearReply();
    EXPECT_FALSE(WinIsWindow(hab_, button));
    EXPECT_EQ(notes(), (std::vector<Note>{control(7, BN_CLICKED, static_cast<LONG>(button))}));
    // No event loop runs here, so the deferred deletion has to be delivered by naming its event
    // type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull()) << "the widget is freed once its signal is over";
}

// The same case for a text change: one key gives one EN_CHANGE, and the field is destroyed while
// its line edit is still handling that key.
TEST_F(BadInputTest, OwnerDestroysTheFieldFromEnChange) {
    HWND field = create(WC_ENTRYFIELD, "", 0, 8);
    QPointer<QLineEdit> edit = widget<QLineEdit>(field);
    pmtest::setReply([&](HWND, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_CONTROL) WinDestroyWindow(field);
        return std::nullopt;
    });
    QTest::keyClicks(edit.data(), "1");
    pmtest::clearReply();
    EXPECT_FALSE(WinIsWindow(hab_, field));
    EXPECT_EQ(notes(), (std::vector<Note>{control(8, EN_CHANGE, static_cast<LONG>(field))}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(edit.isNull());
}

// Outside a signal there is nothing to wait for: the widget is gone when WinDestroyWindow returns,
// with no deferred event to deliver.
TEST_F(BadInputTest, DestroyingTheControlFreesItsWidgetAtOnce) {
    HWND button = create(WC_BUTTON, "b", BS_PUSHBUTTON, 9);
    QPointer<QPushButton> push = widget<QPushButton>(button);
    ASSERT_TRUE(push);
    WinDestroyWindow(button);
    EXPECT_TRUE(push.isNull());
}

TEST_F(BadInputTest, NonsenseParameters) {
    HWND field = create(WC_ENTRYFIELD, "", 0, 10);
    // A null parameter block must be refused with FALSE, not followed.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(field, WM_QUERYWINDOWPARAMS, nullptr, nullptr)), FALSE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(field, WM_SETWINDOWPARAMS, nullptr, nullptr)), FALSE);
    HWND combo = create(WC_COMBOBOX, "", CBS_DROPDOWNLIST, 11, nullptr, 0, 0, 80, 100);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(0, 8), nullptr)), 0u);
    char buf[4] = "abc";
    // Index 5 of an empty list with room for 4 bytes: the copied length is 0, and the old "abc" is
    // replaced by an empty string, so a caller never reads stale text.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(5, 4), MPFROMP(buf))),
              0u);
    EXPECT_STREQ(buf, "");
    // The length query reports LIT_ERROR, as 0 would also be the length of an empty item. The
    // result is cast back to signed before the comparison.
    EXPECT_EQ(static_cast<LONG>(
                  LONGFROMMR(WinSendMsg(combo, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(0), nullptr))),
              LIT_ERROR);
    EXPECT_EQ(notes(), std::vector<Note>{});
}

} // namespace
} // namespace ctltest
