// Slider: arm positions set and queried, notifications for messages, drags,
// arrow buttons and keys, and its control data.
#include "control_fixture.h"

#include "pm/pmx_handle_counts.h"
#include "support/recording_proc.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

namespace ctltest {
namespace {

constexpr USHORT kId = 1021;
constexpr ULONG kStyle = WS_TABSTOP | WS_GROUP | SLS_HORIZONTAL | SLS_CENTER | SLS_SNAPTOINCREMENT |
                         SLS_BUTTONSLEFT | SLS_HOMELEFT | SLS_PRIMARYSCALE1;
// The first scale has 100 increments, so the arm goes from 0 to 99. The first member has to be the
// size of the structure, which the slider checks at creation.
const SLDCDATA kScale{sizeof(SLDCDATA), 100, 1, 100, 1};
// Positions are set and queried in increments of the scale, not in pixels.
const MPARAM kArmByIncrement = MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE);

class SliderTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        slider_ = create(WC_SLIDER, "", kStyle, kId, &kScale, 10, 10, 240, 24);
        ASSERT_NE(slider_, NULLHANDLE);
        arm_ = widget<QSlider>(slider_);
        ASSERT_NE(arm_, nullptr);
    }
    // Asks through the message an application would use, while arm_->value() reads Qt's side;
    // tests compare the two.
    LONG position() {
        return static_cast<LONG>(
            LONGFROMMR(WinSendMsg(slider_, SLM_QUERYSLIDERINFO, kArmByIncrement, 0)));
    }
    BOOL setPosition(LONG p) {
        return LONGFROMMR(WinSendMsg(slider_, SLM_SETSLIDERINFO, kArmByIncrement, MPFROMLONG(p)));
    }
    // Both codes carry the arm's position in mp2, unlike the focus codes, which carry the window
    // handle.
    Note change(LONG p) { return control(kId, SLN_CHANGE, p); }
    Note track(LONG p) { return control(kId, SLN_SLIDERTRACK, p); }
    // A drag must begin on the handle, so the style is asked where it draws it. The option is
    // filled by hand because QSlider's own initStyleOption() is protected. Range and position
    // decide where the handle lies, so the point is good only until the arm moves.
    QPoint handleCenter() {
        QStyleOptionSlider opt;
        opt.initFrom(arm_);
        opt.orientation = arm_->orientation();
        opt.minimum = arm_->minimum();
        opt.maximum = arm_->maximum();
        opt.sliderPosition = arm_->sliderPosition();
        opt.sliderValue = arm_->value();
        opt.subControls = QStyle::SC_All;
        return arm_->style()
            ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, arm_)
            .center();
    }

    HWND slider_ = NULLHANDLE;
    QSlider* arm_ = nullptr;
};

// A position outside the scale is refused: the arm stays and nothing is
// notified (a stored value the scale cannot show is not corrected through it).
TEST_F(SliderTest, ArmPositionsSetAndQueried) {
    struct Case {
        LONG set;
        BOOL result;
        LONG got;
    };
    // Each case starts from the arm the one before it left, so refused values repeat the last
    // accepted one: 50 until 98 is set, then 98. 100 is the first position past the end; out of
    // range values are refused, not moved to the nearest end.
    const Case cases[] = {{0, TRUE, 0},       {99, TRUE, 99},
                          {50, TRUE, 50},     {100, FALSE, 50},
                          {65535, FALSE, 50}, {-1, FALSE, 50},
                          {249, FALSE, 50},   {98, TRUE, 98},
                          {-6, FALSE, 98},    {LONG(0x80000000), FALSE, 98}};
    for (const Case& c : cases) {
        // Drops the notes of the case before, so the check below sees this one alone.
        notes();
        EXPECT_EQ(setPosition(c.set), c.result) << c.set;
        EXPECT_EQ(position(), c.got) << c.set;
        EXPECT_EQ(arm_->value(), c.got) << c.set;
        if (!c.result) {
            EXPECT_EQ(notes(), std::vector<Note>{}) << c.set;
        }
    }
}

TEST_F(SliderTest, SetSliderInfoNotifiesChangeWhenTheArmMoves) {
    setPosition(99);
    EXPECT_EQ(notes(), std::vector<Note>{change(99)});
    setPosition(99);
    EXPECT_EQ(notes(), std::vector<Note>{}) << "the arm did not move";
    setPosition(0);
    EXPECT_EQ(notes(), std::vector<Note>{change(0)});
}

TEST_F(SliderTest, OtherAttributesFail) {
    // Asks for the same arm position in pixels. That is refused, and the 5 is not mistaken for an
    // increment.
    MPARAM range = MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(slider_, SLM_SETSLIDERINFO, range, MPFROMLONG(5))), FALSE);
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(notes(), std::vector<Note>{});
}

TEST_F(SliderTest, DragTracksEveryStepAndChangesOnceAtTheEnd) {
    QPoint start = handleCenter();
    QTest::mousePress(arm_, Qt::LeftButton, {}, start);
    // How many increments 30 pixels make depends on the style, so the values are read from the arm
    // and not written down.
    QTest::mouseMove(arm_, start + QPoint(30, 0));
    LONG first = arm_->value();
    QTest::mouseMove(arm_, start + QPoint(60, 0));
    LONG second = arm_->value();
    QTest::mouseRelease(arm_, Qt::LeftButton, {}, start + QPoint(60, 0));
    // Makes sure that both moves passed at least one increment; otherwise the list of notes below
    // would have fewer entries.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    // Moves under the button are told as SLN_SLIDERTRACK, and the release adds one SLN_CHANGE with
    // the final position.
    EXPECT_EQ(notes(), (std::vector<Note>{track(first), track(second), change(second)}));
    EXPECT_EQ(position(), second);
}

// An owner that asks where the arm is when told of a step of a drag hears the
// position of that step, before the button is released.
TEST_F(SliderTest, DuringADragTheArmIsWhereTheStepSays) {
    std::vector<std::pair<LONG, LONG>> told; // {mp2, SLM_QUERYSLIDERINFO}
    pmtest::setReply([&](HWND, ULONG msg, MPARAM mp1, MPARAM mp2) -> std::optional<MRESULT> {
        // The query is made from inside the notification, so it catches a slider that tells the
        // step before it stores it.
        if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == SLN_SLIDERTRACK)
            told.emplace_back(static_cast<LONG>(LONGFROMMP(mp2)), position());
        return std::nullopt;
    });
    QPoint start = handleCenter();
    QTest::mousePress(arm_, Qt::LeftButton, {}, start);
    QTest::mouseMove(arm_, start + QPoint(30, 0));
    QTest::mouseMove(arm_, start + QPoint(60, 0));
    // The handler holds a reference to told, so it is taken out while that still exists.
    pmtest::clearReply();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_GT(told[0].first, 0);
    EXPECT_GT(told[1].first, told[0].first);
    for (const auto& [step, queried] : told)
        EXPECT_EQ(queried, step);
    QTest::mouseRelease(arm_, Qt::LeftButton, {}, start + QPoint(60, 0));
}

TEST_F(SliderTest, DragBackToTheStartDoesNotChange) {
    setPosition(10);
    notes();
    QPoint start = handleCenter();
    QTest::mousePress(arm_, Qt::LeftButton, {}, start);
    QTest::mouseMove(arm_, start + QPoint(40, 0));
    LONG moved = arm_->value();
    QTest::mouseMove(arm_, start);
    QTest::mouseRelease(arm_, Qt::LeftButton, {}, start);
    // The way back is tracked like any other step. On release the arm is where the press found it,
    // at 10, so no SLN_CHANGE follows.
    EXPECT_EQ(notes(), (std::vector<Note>{track(moved), track(10)}));
    EXPECT_EQ(position(), 10);
}

TEST_F(SliderTest, ArrowButtonsAndKeysMoveByOneIncrement) {
    setPosition(50);
    notes();
    QList<QToolButton*> buttons = pmx::windowWidget(slider_)->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // Told apart by their arrows, since the order in which findChildren() returns them says
    // nothing about direction.
    QToolButton* left = buttons[0]->arrowType() == Qt::LeftArrow ? buttons[0] : buttons[1];
    QToolButton* right = left == buttons[0] ? buttons[1] : buttons[0];
    EXPECT_LT(left->geometry().right(), arm_->geometry().left()) << "buttons at the left";
    EXPECT_LT(right->geometry().right(), arm_->geometry().left());
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(left, Qt::LeftButton);
    arm_->setFocus();
    QTest::keyClick(arm_, Qt::Key_Right);
    QTest::keyClick(arm_, Qt::Key_Left);
    QTest::keyClick(arm_, Qt::Key_Left);
    // From 50 the buttons give 51, 52 and 51, and the keys 52, 51 and 50. Each step is a finished
    // change, so there is no SLN_SLIDERTRACK.
    EXPECT_EQ(notes(), (std::vector<Note>{change(51), change(52), change(51), change(52),
                                          change(51), change(50)}));
}

TEST_F(SliderTest, ArrowsStopAtTheEnds) {
    setPosition(99);
    notes();
    arm_->setFocus();
    // 99 is the last of the 100 positions; the arm does not wrap round to 0, and a key without
    // effect is not told.
    QTest::keyClick(arm_, Qt::Key_Right);
    EXPECT_EQ(notes(), std::vector<Note>{});
    EXPECT_EQ(position(), 99);
}

TEST_F(SliderTest, FocusNotifications) {
    WinSendMsg(slider_, WM_SETFOCUS, MPFROMHWND(owner_), MPFROMSHORT(TRUE));
    WinSendMsg(slider_, WM_SETFOCUS, MPFROMHWND(owner_), MPFROMSHORT(FALSE));
    // Focus codes are left out of notes() unless asked for, and they carry the slider's handle in
    // mp2.
    EXPECT_EQ(notes(true),
              (std::vector<Note>{control(kId, SLN_SETFOCUS, static_cast<LONG>(slider_)),
                                 control(kId, SLN_KILLFOCUS, static_cast<LONG>(slider_))}));
}

TEST_F(SliderTest, ArrowKeysAlongTheSliderAreItsOwn) {
    struct Case {
        USHORT vk;
        bool forwarded;
    };
    // The slider is horizontal, so it keeps Left and Right; Up runs across it and goes to the
    // owner like Tab.
    const Case cases[] = {{VK_LEFT, false}, {VK_RIGHT, false}, {VK_UP, true}, {VK_TAB, true}};
    for (const Case& c : cases) {
        pmtest::log().clear();
        MPARAM mp1 = MPFROM2SHORT(KC_VIRTUALKEY, 0);
        MPARAM mp2 = MPFROM2SHORT(0, c.vk);
        WinSendMsg(slider_, WM_CHAR, mp1, mp2);
        // Left empty for the slider's own keys, which then means that the owner must get no
        // message at all.
        std::vector<pmtest::ExpectedMsg> expected;
        if (c.forwarded) expected.push_back({owner_, WM_CHAR, pmtest::sent, mp1, mp2});
        EXPECT_TRUE(pmtest::log().matches(expected)) << c.vk;
    }
}

TEST_F(SliderTest, ReadOnlySliderIgnoresTheUser) {
    HWND ro = create(WC_SLIDER, "", kStyle | SLS_READONLY, 5, &kScale, 10, 40, 240, 24);
    QSlider* arm = widget<QSlider>(ro);
    arm->setFocus();
    QTest::keyClick(arm, Qt::Key_Right);
    for (QToolButton* b : pmx::windowWidget(ro)->findChildren<QToolButton*>())
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(notes(), std::vector<Note>{});
    // Read-only stops the user, not the program: the message still moves the arm, and the owner is
    // told as usual.
    WinSendMsg(ro, SLM_SETSLIDERINFO, kArmByIncrement, MPFROMLONG(3));
    EXPECT_EQ(notes(), std::vector<Note>{control(5, SLN_CHANGE, 3)});
}

TEST_F(SliderTest, PrimaryScaleTwoCounts) {
    // The two scales differ on purpose, 100 increments against 10, so the highest accepted
    // position shows which one is used: with SLS_PRIMARYSCALE2 it is 9.
    const SLDCDATA data{sizeof(SLDCDATA), 100, 1, 10, 1};
    HWND h = create(WC_SLIDER, "", SLS_PRIMARYSCALE2, 6, &data);
    ASSERT_NE(h, NULLHANDLE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, SLM_SETSLIDERINFO, kArmByIncrement, MPFROMLONG(9))), TRUE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, SLM_SETSLIDERINFO, kArmByIncrement, MPFROMLONG(10))), FALSE)
        << "the second scale's 10 increments are the primary";
    // The refused 10 has left the arm at 9.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, SLM_QUERYSLIDERINFO, kArmByIncrement, 0)), 9u);
}

TEST_F(SliderTest, WithoutUsableControlDataTheWindowIsRefused) {
    // States a size of 8, less than the structure has, while its other values are good, so the
    // size alone must lead to the refusal.
    const SLDCDATA shortData{8, 100, 1, 100, 1};
    // The size is right, but a scale with no increments has no position for the arm.
    const SLDCDATA noIncrements{sizeof(SLDCDATA), 0, 1, 100, 1};
    std::size_t before = pmx::handleCounts().windows;
    EXPECT_EQ(create(WC_SLIDER, "", kStyle, 7, nullptr), NULLHANDLE);
    EXPECT_EQ(create(WC_SLIDER, "", kStyle, 8, &shortData), NULLHANDLE);
    EXPECT_EQ(create(WC_SLIDER, "", kStyle, 9, &noIncrements), NULLHANDLE);
    // A window is counted from creation on, so an equal count shows that the three refusals left
    // no half-made window behind.
    EXPECT_EQ(pmx::handleCounts().windows, before);
    EXPECT_EQ(WinWindowFromID(owner_, 7), NULLHANDLE);
}

} // namespace
} // namespace ctltest
