// A window tree as the one picture of its top-level surface, and which
// window of it the pointer is over.
#include "driver/wayland/pointer_target.h"
#include "driver/wayland/tree_pixels.h"
#include "gpi/surface.h"
#include "pm/pm.h"
#include "pm/pmx_driver.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pm::wayland::copyTreePixels;
using pm::wayland::desktopPoint;
using pm::wayland::pointerTarget;
using pm::wayland::rectInTop;
using pm::wayland::windowAt;

// All messages get the default handling, so the results depend only on the window tree and the
// surfaces set up below.
MRESULT EXPENTRY plainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Builds one small tree for all tests. Window places count y upwards and picture rows count
// downwards, so a child's first row is 6 - y - cy: A covers columns 1 to 4 of rows 2 to 4, B
// columns 4 to 6 of rows 2 and 3. They share column 4 in rows 2 and 3, which shows who is in
// front.
class TreePixels : public ::testing::Test {
  protected:
    void SetUp() override {
        pmx::selectDriver(pmx::DriverKind::Null);
        hab_ = WinInitialize(0);
        ASSERT_NE(hab_, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab_, 0), NULLHANDLE);
        ASSERT_TRUE(WinRegisterClass(hab_, "Plain", plainProc, 0, 0));
        // A 10 x 6 top-level at (100, 50) with two children, B over A:
        //   A: 4 x 3 at (1, 1), y up;  B: 3 x 2 at (4, 2).
        top_ = make(HWND_DESKTOP, 100, 50, 10, 6, '.');
        // Both children are made with HWND_TOP, so the later one lies in front: swapping these two
        // lines would put A over B.
        a_ = make(top_, 1, 1, 4, 3, 'a');
        b_ = make(top_, 4, 2, 3, 2, 'b');
    }
    void TearDown() override { WinTerminate(hab_); }

    // Gives the window an image surface of its own size and fills it with the letter's code as the
    // colour, which art() turns back into the letter.
    HWND make(HWND parent, LONG x, LONG y, LONG cx, LONG cy, char fill) {
        HWND h = WinCreateWindow(parent, "Plain", "", WS_VISIBLE, x, y, cx, cy, NULLHANDLE,
                                 HWND_TOP, 1, nullptr, nullptr);
        pm::Window* w = pm::windowFromHandle(h);
        w->surface = pm::makeImageSurface(cx, cy);
        w->surface->fillRect(RECTL{0, 0, cx, cy}, 0, static_cast<std::uint32_t>(fill));
        return h;
    }
    const pm::Window& window(HWND h) { return *pm::windowFromHandle(h); }

    // The picture as one character a pixel: each window fills with its letter's code.
    static std::string art(const QImage& image) {
        std::string out;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Without the alpha byte a pixel is the letter's code again, and 0 is a pixel
                // nothing was copied to.
                const QRgb p = image.pixel(x, y) & 0xffffff;
                out += p == 0 ? ' ' : static_cast<char>(p);
            }
            out += '\n';
        }
        return out;
    }

    HAB hab_ = NULLHANDLE;
    HWND top_ = NULLHANDLE, a_ = NULLHANDLE, b_ = NULLHANDLE;
};

// As large as the top-level window and opaque black, so that untouched pixels read as spaces in
// art().
QImage blank() {
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(0xff000000);
    return image;
}

TEST_F(TreePixels, ChildrenLieOverTheirParentTheFrontOneOnTop) {
    QImage image = blank();
    copyTreePixels(window(top_), QRect(0, 0, 10, 6), image);
    EXPECT_EQ(art(image), "..........\n"
                          "..........\n"
                          ".aaabbb...\n"
                          ".aaabbb...\n"
                          ".aaaa.....\n"
                          "..........\n");
}

// The area is columns 3 to 5 of rows 3 and 4. Its pixels land at the same place in the image, not
// at its corner, and the rest stays as it was.
TEST_F(TreePixels, OnlyTheAreaAskedForIsCopied) {
    QImage image = blank();
    copyTreePixels(window(top_), QRect(3, 3, 3, 2), image);
    EXPECT_EQ(art(image), "          \n"
                          "          \n"
                          "          \n"
                          "   abb    \n"
                          "   aa.    \n"
                          "          \n");
}

TEST_F(TreePixels, AHiddenChildShowsNothingAndTakesNoPointer) {
    WinShowWindow(b_, FALSE);
    QImage image = blank();
    copyTreePixels(window(top_), QRect(0, 0, 10, 6), image);
    EXPECT_EQ(art(image), "..........\n"
                          "..........\n"
                          ".aaaa.....\n"
                          ".aaaa.....\n"
                          ".aaaa.....\n"
                          "..........\n");
    // Column 5 was B's alone, A ending at column 4, so with B hidden the point falls through to
    // the top-level window.
    EXPECT_EQ(windowAt(window(top_), QPoint(5, 2))->hwnd, top_);
    EXPECT_TRUE(rectInTop(window(b_)).isEmpty());
}

TEST_F(TreePixels, ThePointerGoesToTheFrontWindowUnderItInItsOwnCoordinates) {
    EXPECT_EQ(rectInTop(window(b_)), QRect(4, 2, 3, 2));
    // Column 4, row 3 lies in both children and B in front takes it. Row 3 is B's lowest, hence y
    // 0 in its own upward coordinates.
    const pm::wayland::PointerTarget overB = pointerTarget(window(top_), QPoint(4, 3), NULLHANDLE);
    EXPECT_EQ(overB.hwnd, b_);
    EXPECT_EQ(overB.at.x, 0);
    EXPECT_EQ(overB.at.y, 0);
    const pm::wayland::PointerTarget overA = pointerTarget(window(top_), QPoint(1, 4), NULLHANDLE);
    EXPECT_EQ(overA.hwnd, a_);
    EXPECT_EQ(overA.at.x, 0);
    EXPECT_EQ(overA.at.y, 0);
    EXPECT_EQ(pointerTarget(window(top_), QPoint(9, 0), NULLHANDLE).hwnd, top_);
}

// The point is outside A, yet A gets it, in coordinates beyond its 4 x 3 size: x is 9 - 1 = 8, and
// y is 4 because row 0 is four above A's lowest row, 4.
TEST_F(TreePixels, TheCaptureTakesThePointerWhereverItIs) {
    const pm::wayland::PointerTarget t = pointerTarget(window(top_), QPoint(9, 0), a_);
    EXPECT_EQ(t.hwnd, a_);
    EXPECT_EQ(t.at.x, 8);
    EXPECT_EQ(t.at.y, 4);
}

TEST_F(TreePixels, ADesktopPointCountsFromTheScreensBottom) {
    // Row 5 is the lowest of the six, so it adds nothing to the corner's y of 50.
    const POINTL p = desktopPoint(window(top_), POINTL{100, 50}, QPoint(2, 5));
    EXPECT_EQ(p.x, 102);
    EXPECT_EQ(p.y, 50);
}

// The compositor's events until it takes a move are relative to where it
// shows the surface, not to the window's new record.
TEST_F(TreePixels, ADesktopPointCountsFromWhereTheSurfaceIsShown) {
    // The corner passed in counts, not the window's own (100, 50): row 0 is five above the lowest
    // row, so y is 550 + 5.
    const POINTL p = desktopPoint(window(top_), POINTL{300, 550}, QPoint(4, 0));
    EXPECT_EQ(p.x, 304);
    EXPECT_EQ(p.y, 555);
}

} // namespace
