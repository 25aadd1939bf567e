// A person at the clock: right-click, "Clock settings" from the menu, the
// dialog's controls used with mouse and keyboard, Restore, Close; the block
// and the clock's pixels checked after every step.
#include "clock_fixture.h"
#include "script.h"

#include "clock_contract/host_commands.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "support/case_names.h"
#include "support/image_printers.h"
#include "support/watchdog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

const DATETIME kAt = {21, 47, 35, 0, 17, 5, 2024, 0, 5}; // an odd second: the colons show
constexpr std::uint32_t kRed = 0xFF0000;

// A control's Qt widget may be the wanted type itself or a wrapper around it, so the window's own
// widget is tried first and then its descendants. Null if the window has no widget or nothing in
// it fits.
template <class W> W* contentOf(HWND hwnd) {
    QWidget* w = pmx::windowWidget(hwnd);
    if (!w) return nullptr;
    if (auto* self = qobject_cast<W*>(w)) return self;
    return w->findChild<W*>();
}

int countRgb(const QImage& image, std::uint32_t rgb) {
    int n = 0;
    // The mask drops the alpha byte, so an opaque red pixel 0xFFFF0000 equals kRed.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == rgb) ++n;
    return n;
}

// The columns that hold anything but the background colour.
int inkWidth(const QImage& image) {
    // Relies on the corner pixel being background; no glyph may reach it.
    const QRgb background = image.pixel(0, 0);
    // Starting values that any inked pixel replaces. A blank image leaves right at -1, below left,
    // and yields 0; ink in columns 10 to 19 yields 10.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

// Drives the fixture's clock window at a fixed time, so that two paints with the same settings
// have the same pixels. The expected picture comes from a second window given those settings and
// painted whole.
class UserFlowTest : public segtest::ClockFixture {
  protected:
    void SetUp() override {
        // Set before the base fixture makes the clock, so no paint of it shows the real time.
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(kAt, 1000));
        segtest::ClockFixture::SetUp();
        WinSendMsg(clock_, UM_REDRAW2, MPVOID, MPVOID);
    }
    void TearDown() override {
        // The reverse of SetUp: the base fixture finishes while the fixed clock is still in place.
        segtest::ClockFixture::TearDown();
        pmx::setClockSource(nullptr);
    }

    // What a clock window of the same size paints with these settings.
    QImage reference(const ClockSettings& settings) {
        ClockData* block = segtest::newBlock();
        block->settings = settings;
        const HWND other = createClock(block);
        EXPECT_NE(other, NULLHANDLE);
        WinSendMsg(other, UM_REDRAW2, MPVOID, MPVOID);
        QImage image = pmx::windowImage(other);
        WinDestroyWindow(other);
        return image;
    }
    QImage painted() const { return pmx::windowImage(clock_); }
    // Reads the settings from the block at the time of the call, so it checks that the window has
    // caught up with the block, not that the block holds the right values. Steps check those
    // separately.
    void expectPaintedAs(const char* step) {
        EXPECT_EQ(painted(), reference(block_->settings)) << "after " << step;
    }

    // Filled in by the step that finds the open dialog; control() is of use only after that.
    HWND dialog_ = NULLHANDLE;
    HWND control(ULONG id) const { return WinWindowFromID(dialog_, id); }
};

TEST_F(UserFlowTest, RightClickSettingsEditRestoreClose) {
    // A copy, since the dialog edits the block in place and Restore is checked against these
    // values.
    const ClockSettings opening = block_->settings;
    const QImage before = painted();
    ASSERT_EQ(before, reference(opening));
    // With no red at the start, red found later must come from the choice in the list.
    ASSERT_EQ(countRgb(before, kRed), 0);
    const int fullWidth = inkWidth(before);
    ASSERT_GT(fullWidth, 0);

    // The steps capture locals by reference and run inside drainQueue further down, so those
    // locals must stay alive until it returns.
    segtest::Script script;
    script.add("the pop-up menu is up", [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // False means try again: the script repeats the step every 10 ms and reports a failure
        // after 500 retries, about five seconds.
        if (!menu) return false;
        QAction* item = nullptr;
        // QAction::text() includes the & that marks the mnemonic letter, so it is removed before
        // comparing.
        for (QAction* a : menu->actions())
            if (a->text().remove('&') == "Clock settings") item = a;
        // EXPECT and not ASSERT: a fatal assertion returns void, which a lambda returning bool
        // cannot do. After a failure the step still returns true, so it is not repeated.
        EXPECT_NE(item, nullptr);
        if (item) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return true;
    });
    script.add("the dialog is open", [&] {
        dialog_ = segtest::findSettingsDialog();
        if (dialog_ == NULLHANDLE) return false;
        EXPECT_EQ(WinQueryWindow(dialog_, QW_OWNER), clock_);
        // Opening the dialog must not itself alter the block; the background colour stands as the
        // sample.
        EXPECT_EQ(segtest::field(block_->settings.backColor), segtest::field(opening.backColor));
        return true;
    });
    script.add("roll the wheel over the foreground list to RED", [&] {
        auto* combo = contentOf<QComboBox>(control(1014));
        EXPECT_NE(combo, nullptr);
        if (!combo) return true;
        // BLACK is shown; RED is two items further down.
        for (int notch = 0; notch < 2; ++notch) {
            const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
            // An angle delta of -120 is one notch towards the user, which moves a closed combo box
            // to its next item. Two notches go from BLACK to RED.
            QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &wheel);
        }
        return true;
    });
    // A step of its own, so that messages posted because of the wheel can be handled before the
    // result is checked.
    script.add("the clock turned red", [&] {
        EXPECT_EQ(segtest::field(block_->settings.foreColor), 2);
        EXPECT_GT(countRgb(painted(), kRed), 0);
        expectPaintedAs("choosing red");
        return true;
    });
    script.add("drag the slider arm to the middle", [&] {
        auto* slider = contentOf<QSlider>(control(1021));
        EXPECT_NE(slider, nullptr);
        if (!slider) return true;
        // QSlider does not expose its arm's rectangle, so the style is asked for it. The option
        // must carry the slider's range and position, or the rectangle would be that of an arm
        // elsewhere.
        QStyleOptionSlider opt;
        opt.initFrom(slider);
        opt.orientation = slider->orientation();
        opt.minimum = slider->minimum();
        opt.maximum = slider->maximum();
        opt.sliderPosition = slider->sliderPosition();
        opt.sliderValue = slider->value();
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &opt,
                                                             QStyle::SC_SliderHandle, slider);
        const QPoint from = handle.center();
        const QPoint to(slider->width() / 2, from.y());
        QTest::mousePress(slider, Qt::LeftButton, {}, from);
        // An intermediate move makes this a drag through the track and not one jump; y stays the
        // same.
        QTest::mouseMove(slider, QPoint((from.x() + to.x()) / 2, from.y()));
        QTest::mouseMove(slider, to);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
        return true;
    });
    script.add("the clock shrank and the field followed", [&] {
        const LONG scale = segtest::field(block_->settings.scalePercent);
        // Bounds and not an exact number, because the value under the middle pixel depends on the
        // style's arm width and margins.
        EXPECT_GT(scale, 1);
        EXPECT_LT(scale, 100);
        char field[16] = {};
        WinQueryDlgItemText(dialog_, 1022, sizeof field, field);
        EXPECT_EQ(std::string(field), std::to_string(scale));
        EXPECT_LT(inkWidth(painted()), fullWidth);
        expectPaintedAs("dragging the slider");
        return true;
    });
    script.add("type 35 into the scale field", [&] {
        auto* edit = contentOf<QLineEdit>(control(1022));
        EXPECT_NE(edit, nullptr);
        if (!edit) return true;
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selects the old text so that typing replaces it; otherwise 35 would be inserted into the
        // number already there.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "35");
        return true;
    });
    script.add("the clock is at 35 %", [&] {
        EXPECT_EQ(segtest::field(block_->settings.scalePercent), 35);
        // The arm's position counts from 0 while the scale starts at 1, so 35 % is increment 34.
        const LONG arm =
            LONGFROMMR(WinSendMsg(control(1021), SLM_QUERYSLIDERINFO,
                                  MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPVOID));
        EXPECT_EQ(arm, 34);
        expectPaintedAs("typing 35");
        return true;
    });
    script.add("click Restore", [&] {
        auto* button = contentOf<QPushButton>(control(1001));
        EXPECT_NE(button, nullptr);
        if (button) QTest::mouseClick(button, Qt::LeftButton);
        return true;
    });
    script.add("the clock is as it was", [&] {
        // All the settings are compared at once, so the colour and the scale must both have come
        // back.
        EXPECT_TRUE(std::memcmp(&block_->settings, &opening, sizeof opening) == 0);
        EXPECT_EQ(painted(), before);
        return true;
    });
    script.add("click Close", [&] {
        auto* button = contentOf<QPushButton>(control(1003));
        EXPECT_NE(button, nullptr);
        if (button) QTest::mouseClick(button, Qt::LeftButton);
        return true;
    });

    // The menu and the dialog run loops of their own, and a step that fails to close one would
    // otherwise keep drainQueue from returning.
    pmtest::Watchdog watchdog("right-click, settings, close", 10000);
    QWidget* widget = pmx::windowWidget(clock_);
    ASSERT_NE(widget, nullptr);
    const QPoint at(30, 20);
    QCursor::setPos(widget->mapToGlobal(at));
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    script.start();
    // The menu's loop and the dialog's run inside this call, and the script's steps are dispatched
    // from whichever is active.
    pmx::drainQueue(hab_);
    // Also true when a step gave up, because the script then jumps to its end; that case has
    // already recorded a failure.
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(segtest::findSettingsDialog(), NULLHANDLE);
    // Close must keep what Restore put back.
    EXPECT_TRUE(std::memcmp(&block_->settings, &opening, sizeof opening) == 0);
}

// SLN_SLIDERTRACK: the clock follows the arm while the button is still down.
TEST_F(UserFlowTest, TheClockFollowsTheArmBeforeTheButtonIsReleased) {
    const int fullWidth = inkWidth(painted());
    // Shared by the steps, because the press, the check and the release happen in three different
    // messages.
    QSlider* slider = nullptr;
    QPoint from, to;
    LONG during = 0;
    segtest::Script script;
    script.add("the dialog is open", [&] {
        dialog_ = segtest::findSettingsDialog();
        return dialog_ != NULLHANDLE;
    });
    script.add("press on the arm and drag it halfway", [&] {
        slider = contentOf<QSlider>(control(1021));
        EXPECT_NE(slider, nullptr);
        if (!slider) return true;
        QStyleOptionSlider opt;
        opt.initFrom(slider);
        opt.orientation = slider->orientation();
        opt.minimum = slider->minimum();
        opt.maximum = slider->maximum();
        opt.sliderPosition = slider->sliderPosition();
        opt.sliderValue = slider->value();
        from = slider->style()
                   ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider)
                   .center();
        to = QPoint(slider->width() / 2, from.y());
        QTest::mousePress(slider, Qt::LeftButton, {}, from);
        // No release here: the step ends with the button down so that the clock can react before
        // the next step looks.
        QTest::mouseMove(slider, to);
        return true;
    });
    script.add("the clock shrank with the button still down", [&] {
        // A slider that was not found has been reported by the step before.
        if (!slider) return true;
        EXPECT_TRUE(slider->isSliderDown());
        during = segtest::field(block_->settings.scalePercent);
        EXPECT_GT(during, 1);
        EXPECT_LT(during, 100);
        // Ties the block to the arm: the slider's value is one less than the percentage.
        EXPECT_EQ(during, slider->value() + 1);
        EXPECT_LT(inkWidth(painted()), fullWidth);
        expectPaintedAs("dragging, before the release");
        QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
        return true;
    });
    script.add("the release keeps it", [&] {
        EXPECT_EQ(segtest::field(block_->settings.scalePercent), during);
        // Posted, so this step returns before the dialog handles its Close command.
        WinPostMsg(dialog_, WM_COMMAND, MPFROMSHORT(1003), MPVOID);
        return true;
    });
    pmtest::Watchdog watchdog("a drag of the slider", 10000);
    // Must come before the WinSendMsg below, which does not return until the clock has handled the
    // command; the steps then wait in the queue for whichever loop runs.
    script.start();
    WinSendMsg(clock_, WM_COMMAND, MPFROMSHORT(100), MPFROMHWND(clock_));
    pmx::drainQueue(hab_);
    EXPECT_TRUE(script.finished());
}

// The menu as the clock shows it (PU_MOUSEBUTTON1 | PU_KEYBOARD): mouse
// button 2 cannot choose an item, the keyboard can.
TEST_F(UserFlowTest, TheMenuTakesButtonOneAndKeysButNotButtonTwo) {
    // Kept from the first step so that the next can tell the same menu is still up, not another
    // one.
    QMenu* shown = nullptr;
    segtest::Script script;
    script.add("the pop-up menu is up: button 2 on Clock settings", [&] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!shown) return false;
        for (QAction* a : shown->actions())
            if (a->text().remove('&') == "Clock settings")
                QTest::mouseClick(shown, Qt::RightButton, {}, shown->actionGeometry(a).center());
        return true;
    });
    script.add("the menu is still up: the key c", [&] {
        EXPECT_EQ(QApplication::activePopupWidget(), shown) << "button 2 chose or closed";
        EXPECT_EQ(segtest::findSettingsDialog(), NULLHANDLE);
        // The item's mnemonic letter. The dialog that the next step waits for shows that the key
        // chose it.
        if (shown) QTest::keyClick(shown, Qt::Key_C);
        return true;
    });
    script.add("the dialog is open", [&] {
        dialog_ = segtest::findSettingsDialog();
        if (dialog_ == NULLHANDLE) return false;
        WinPostMsg(dialog_, WM_COMMAND, MPFROMSHORT(1003), MPVOID);
        return true;
    });
    pmtest::Watchdog watchdog("the clock's menu", 10000);
    QWidget* widget = pmx::windowWidget(clock_);
    ASSERT_NE(widget, nullptr);
    QCursor::setPos(widget->mapToGlobal(QPoint(30, 20)));
    // Opens the menu; this click is on the clock, while the button 2 click under test goes to the
    // menu item.
    QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(30, 20));
    script.start();
    pmx::drainQueue(hab_);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(segtest::findSettingsDialog(), NULLHANDLE);
}

// The click's own position plays no part: the menu opens where the pointer
// is when the message is handled, even after the pointer has moved on.
class MenuPlaceTest : public UserFlowTest, public ::testing::WithParamInterface<QPoint> {};

TEST_P(MenuPlaceTest, TheMenuOpensAtThePointer) {
    QWidget* widget = pmx::windowWidget(clock_);
    ASSERT_NE(widget, nullptr);
    // The parameter is relative to the clock's widget, so (300, -150) is a point 150 pixels above
    // its top edge.
    const QPoint pointer = widget->mapToGlobal(GetParam());
    QCursor::setPos(pointer);
    // Stops here if the platform did not move the pointer, since the placement checks would then
    // compare against the wrong spot.
    ASSERT_EQ(QCursor::pos(), pointer);
    QRect placed;
    segtest::Script script;
    script.add("the pop-up menu is up", [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        // Read while the menu is still up, before Escape takes it down.
        placed = menu->geometry();
        QTest::keyClick(menu, Qt::Key_Escape);
        return true;
    });
    pmtest::Watchdog watchdog("pop-up menu", 10000);
    // The message carries the position (2, 3), unlike any of the parameters, so a menu placed by
    // the message would miss the pointer.
    WinPostMsg(clock_, WM_BUTTON2CLICK, MPFROM2SHORT(2, 3), MPFROM2SHORT(0, 0));
    script.start();
    pmx::drainQueue(hab_);
    ASSERT_TRUE(script.finished());
    // Its lower-left corner at the pointer.
    EXPECT_EQ(placed.left(), pointer.x());
    // QRect::bottom() is top + height - 1, the last row inside the menu, so that row is the
    // pointer's own.
    EXPECT_EQ(placed.bottom(), pointer.y());
    EXPECT_EQ(segtest::findSettingsDialog(), NULLHANDLE); // Escape chose nothing
    // Dismissing the menu must not leave a command behind either.
    EXPECT_TRUE(takePostedCommands().empty());
}

INSTANTIATE_TEST_SUITE_P(Pointer, MenuPlaceTest,
                         ::testing::Values(QPoint(30, 20), QPoint(200, 10), QPoint(300, -150)),
                         testnames::caseName);

} // namespace
