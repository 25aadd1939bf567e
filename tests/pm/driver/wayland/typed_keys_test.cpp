// Keys typed on the bar's layer surface wait their turn: each becomes a
// WM_CHAR to the window with the focus once the program handled the ones
// before it, and an Escape that ends the keyboard reach takes the keys
// typed after it along.
#include "driver/wayland/seat_input.h"
#include "pm/pm.h"
#include "pm/pmx_driver.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-protocol.h>
#include <xkbcommon/xkbcommon.h>

namespace {

using pm::wayland::SeatInput;

MRESULT EXPENTRY plainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Plays the compositor for a SeatInput: it hands over a keymap, enters the surface and presses
// keys. A press only waits in the seat; deliverKey() posts the next one as WM_CHAR and nextChar()
// takes it from the queue. The two children halve the top-level window and serve as places for the
// focus.
class TypedKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        // The seat asks Qt whether a modal window of its own holds the input.
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "typed_keys_test";
            static char* argv[] = {name, nullptr};
            // A platform already set in the environment is kept; offscreen is only the fallback.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // Static, as are argc and argv, which the application refers to: it lasts until the
            // process ends and serves the tests that follow.
            static QGuiApplication app(argc, argv);
        }
        pmx::selectDriver(pmx::DriverKind::Null);
        hab_ = WinInitialize(0);
        ASSERT_NE(hab_, NULLHANDLE);
        ASSERT_NE(WinCreateMsgQueue(hab_, 0), NULLHANDLE);
        ASSERT_TRUE(WinRegisterClass(hab_, "Plain", plainProc, 0, 0));
        top_ = WinCreateWindow(HWND_DESKTOP, "Plain", "", WS_VISIBLE, 0, 0, 400, 40, NULLHANDLE,
                               HWND_TOP, 1, nullptr, nullptr);
        a_ = WinCreateWindow(top_, "Plain", "", WS_VISIBLE, 0, 0, 200, 40, NULLHANDLE, HWND_TOP, 2,
                             nullptr, nullptr);
        b_ = WinCreateWindow(top_, "Plain", "", WS_VISIBLE, 200, 0, 200, 40, NULLHANDLE, HWND_TOP,
                             3, nullptr, nullptr);
        ASSERT_TRUE(giveKeymap());
        // The window must exist by now, since the seat's lookup answers with top_.
        seat_.keyboardEnter(surface());
    }
    void TearDown() override { WinTerminate(hab_); }

    // The compositor's keymap: xkbcommon's default (us), through a file as it comes.
    bool giveKeymap() {
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        xkb_keymap* keymap =
            xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
        char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
        const int fd = memfd_create("typed-keys-keymap", MFD_CLOEXEC);
        // The size counts the closing NUL, which belongs to the keymap text sent.
        const std::size_t size = text ? std::strlen(text) + 1 : 0;
        const bool ok = text && fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
        // Once passed on, the descriptor is the seat's and is not closed here; only the failing
        // path closes it.
        if (ok)
            seat_.keymap(fd, static_cast<uint32_t>(size), WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1);
        else if (fd >= 0)
            close(fd);
        // xkbcommon returns the text in malloc'd memory that the caller frees; free() accepts the
        // null of a failed attempt.
        std::free(text);
        if (keymap) xkb_keymap_unref(keymap);
        xkb_context_unref(context);
        return ok;
    }
    // Only an address to recognise the surface by: no wl_surface stands behind it, so it may be
    // compared but not used in a Wayland call.
    wl_surface* surface() { return reinterpret_cast<wl_surface*>(&surfaceTag_); }
    // Takes a key code of linux/input-event-codes.h and sends the press alone, without a release.
    void type(uint32_t key) { seat_.key(key, WL_KEYBOARD_KEY_STATE_PRESSED); }
    // The next posted WM_CHAR: its window and virtual key, or NULLHANDLE when none.
    HWND nextChar(USHORT* vk) {
        QMSG q{};
        // The filter takes WM_CHAR for whichever window and leaves other messages queued. With
        // none there, *vk keeps its old value.
        if (!WinPeekMsg(hab_, &q, NULLHANDLE, WM_CHAR, WM_CHAR, PM_REMOVE)) return NULLHANDLE;
        *vk = SHORT2FROMMP(q.mp2);
        return q.hwnd;
    }

    HAB hab_ = NULLHANDLE;
    HWND top_ = NULLHANDLE, a_ = NULLHANDLE, b_ = NULLHANDLE;
    int surfaceTag_ = 0;
    // Tells the seat which window a surface belongs to, its scale and its place. top_ is read at
    // each call, so the seat can be built before SetUp creates the window.
    SeatInput seat_{[this](wl_surface* s, int* scale, POINTL* at) {
        *scale = 1;
        *at = POINTL{0, 0};
        return s == surface() ? top_ : NULLHANDLE;
    }};
};

// The focus is looked up when a key is delivered, not when it is typed: both keys are typed with
// the focus on A, yet Down goes to B because the focus moved in between.
TEST_F(TypedKeys, EachGoesWhereTheFocusIsOnceTheOneBeforeWasHandled) {
    WinSetFocus(HWND_DESKTOP, a_);
    type(KEY_RIGHT);
    type(KEY_DOWN);
    USHORT vk = 0;
    EXPECT_EQ(nextChar(&vk), NULLHANDLE); // nothing before the queue's wait
    ASSERT_TRUE(seat_.deliverKey());
    EXPECT_EQ(nextChar(&vk), a_);
    EXPECT_EQ(vk, VK_RIGHT);
    WinSetFocus(HWND_DESKTOP, b_); // what Right did there
    ASSERT_TRUE(seat_.deliverKey());
    EXPECT_EQ(nextChar(&vk), b_);
    EXPECT_EQ(vk, VK_DOWN);
    // With the queue of typed keys empty, deliverKey() answers false.
    EXPECT_FALSE(seat_.deliverKey());
    EXPECT_FALSE(seat_.keysWaiting());
}

TEST_F(TypedKeys, WithoutAFocusTheyGoToTheSurfacesWindow) {
    type(KEY_UP);
    ASSERT_TRUE(seat_.deliverKey());
    USHORT vk = 0;
    EXPECT_EQ(nextChar(&vk), top_);
    EXPECT_EQ(vk, VK_UP);
}

TEST_F(TypedKeys, AnEscapeThatEndsTheReachTakesTheKeysAfterItAlong) {
    HWND ended = NULLHANDLE;
    // The hook gets the surface's top-level window, not the child with the focus; its true says
    // that the Escape ended the reach.
    seat_.escape = [&ended](HWND top) {
        ended = top;
        return true;
    };
    WinSetFocus(HWND_DESKTOP, a_);
    type(KEY_ESC);
    type(KEY_DOWN);
    // An Escape used up by the hook counts as delivered although no WM_CHAR is posted for it, and
    // the waiting Down is dropped with it.
    ASSERT_TRUE(seat_.deliverKey());
    EXPECT_EQ(ended, top_);
    EXPECT_FALSE(seat_.keysWaiting());
    USHORT vk = 0;
    EXPECT_EQ(nextChar(&vk), NULLHANDLE);
}

TEST_F(TypedKeys, AnEscapeThatEndsNothingIsAKeyLikeAnother) {
    // False from the hook leaves the Escape to go on as WM_CHAR to the window with the focus.
    seat_.escape = [](HWND) { return false; };
    WinSetFocus(HWND_DESKTOP, a_);
    type(KEY_ESC);
    ASSERT_TRUE(seat_.deliverKey());
    USHORT vk = 0;
    EXPECT_EQ(nextChar(&vk), a_);
    EXPECT_EQ(vk, VK_ESC);
}

} // namespace
