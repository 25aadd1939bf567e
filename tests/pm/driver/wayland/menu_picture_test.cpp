// A pop-up menu of the bar drawn by the layer from the menu's items: where
// each item lies, which one the pointer is on, how the keys move.
#include "driver/wayland/menu_picture.h"
#include "pm/pmwin.h"
#include "win/menu_state.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

using pm::MenuItem;
using pm::MenuState;
using pm::wayland::MenuPicture;

// One menu serves every test: a plain item, a disabled one, a separator and another plain one, at
// indexes 0 to 3. The expected indexes below count all four, the separator included.
class MenuPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QGuiApplication::instance()) {
            // QGuiApplication keeps references to argc and argv, so both are static and outlive
            // this call. The application is left in place, and later tests find it through
            // instance().
            static int argc = 1;
            static char name[] = "menu_picture_test";
            static char* argv[] = {name, nullptr};
            // The platform is picked in the constructor, so the variable has to be set before it;
            // with offscreen no display is needed.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            new QGuiApplication(argc, argv);
        }
        // Settings, a disabled item, a separator, Exit.
        menu_.items = {MenuItem{0, 0, 11, "~Settings"}, MenuItem{0, MIA_DISABLED, 12, "~Clock"},
                       MenuItem{MIS_SEPARATOR, 0, 0, ""}, MenuItem{0, 0, 13, "E~xit"}};
    }
    QFont font() const { return QFont(QStringLiteral("DejaVu Sans")); }
    MenuState menu_;
};

TEST_F(MenuPictureTest, ItemsStandOneUnderTheOtherInsideABorder) {
    const MenuPicture p(menu_, font(), 1);
    // The expected sizes come from the same font at 12 pixels, so they hold whatever font the
    // system puts in for this name.
    QFont f = font();
    f.setPixelSize(12);
    const int row = QFontMetrics(f).height() + 8;
    EXPECT_EQ(p.itemRect(0), QRect(1, 1, p.size().width() - 2, row));
    EXPECT_EQ(p.itemRect(1).top(), 1 + row);
    // The separator has a fixed height of 7, not a text row; Exit below it therefore starts at 1 +
    // 2 * row + 7.
    EXPECT_EQ(p.itemRect(2), QRect(1, 1 + 2 * row, p.size().width() - 2, 7));
    EXPECT_EQ(p.itemRect(3).top(), 1 + 2 * row + 7);
    EXPECT_EQ(p.size().height(), 1 + 3 * row + 7 + 1);
    // The widest label sets the width, measured without its tilde: the mark is not drawn as a
    // character.
    EXPECT_EQ(p.size().width(), QFontMetrics(f).horizontalAdvance(QStringLiteral("Settings")) + 50);
}

TEST_F(MenuPictureTest, ThePointerIsOnAnItemButNotOnASeparator) {
    const MenuPicture p(menu_, font(), 1);
    EXPECT_EQ(p.itemAt(p.itemRect(0).center()), 0);
    // A disabled item is still found under the pointer; only choosable() tells it from one that
    // can be picked.
    EXPECT_EQ(p.itemAt(p.itemRect(1).center()), 1);
    EXPECT_EQ(p.itemAt(p.itemRect(2).center()), -1);
    EXPECT_EQ(p.itemAt(p.itemRect(3).center()), 3);
    EXPECT_EQ(p.itemAt(QPoint(0, 0)), -1); // the border
    EXPECT_FALSE(p.choosable(1));
    EXPECT_FALSE(p.choosable(2));
}

TEST_F(MenuPictureTest, TheArrowsSkipWhatCannotBeChosenAndGoRound) {
    const MenuPicture p(menu_, font(), 1);
    // Index -1 stands for no item yet: forward then starts at the first item, backward at the
    // last.
    EXPECT_EQ(p.next(-1, +1), 0);
    // From 0 the step passes the disabled 1 and the separator 2 and lands on 3.
    EXPECT_EQ(p.next(0, +1), 3);
    EXPECT_EQ(p.next(3, +1), 0);
    EXPECT_EQ(p.next(-1, -1), 3);
    EXPECT_EQ(p.next(0, -1), 3);
}

TEST_F(MenuPictureTest, AMnemonicFindsItsItemUnlessDisabled) {
    const MenuPicture p(menu_, font(), 1);
    EXPECT_EQ(p.withMnemonic('x'), 3);
    // A small letter finds the capital S of "~Settings", so case does not matter.
    EXPECT_EQ(p.withMnemonic('s'), 0);
    EXPECT_EQ(p.withMnemonic('c'), -1);
    EXPECT_EQ(p.idOf(3), 13);
    EXPECT_EQ(p.indexOfId(13), 3);
    // Id 12 is in the menu, but its item is disabled, so it is answered like an id that is not
    // there.
    EXPECT_EQ(p.indexOfId(12), -1);
}

TEST_F(MenuPictureTest, TheChosenItemIsShownInTheSelectionColour) {
    const MenuPicture p(menu_, font(), 1);
    QImage image(p.size(), QImage::Format_RGB32);
    p.paint(image, 3);
    // The mask drops the alpha byte, which Format_RGB32 reads back as 0xff.
    EXPECT_EQ(image.pixel(0, 0) & 0xffffff, 0x808080u);                       // the border
    EXPECT_EQ(image.pixel(3, p.itemRect(0).top() + 2) & 0xffffff, 0xf0f0f0u); // the face
    EXPECT_EQ(image.pixel(3, p.itemRect(3).top() + 2) & 0xffffff, 0x308cc6u); // Exit, chosen
}

TEST_F(MenuPictureTest, AtScaleTwoEverythingIsTwiceAsLarge) {
    const MenuPicture one(menu_, font(), 1), two(menu_, font(), 2);
    EXPECT_EQ(two.itemRect(2).height(), 14);
    // Font height need not double exactly from 12 to 24 pixels, so the total has 8 pixels of
    // slack, while the separator's 14 is exact.
    EXPECT_GT(two.size().height(), 2 * one.size().height() - 8);
}

} // namespace
