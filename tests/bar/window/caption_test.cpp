// A named clock on the real bar: its caption drawn under it in the clock's
// colours, and the clock's own dialog titled with its name.
#include "bar_fixture.h"

#include "clock_caption.h"

#include "pm/pmgpi.h"
#include "pm/pmwin.h"
#include "pm/pmx_colors.h"
#include "pm/pmx_messages.h"
#include "support/run_later.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace barhost;
using namespace bartest;

namespace {

constexpr USHORT kClockSettingsItem = 1002; // "Clock settings" in the clock's menu

QRgb rgbOf(LONG color) {
    std::uint32_t rgb = 0;
    EXPECT_TRUE(pmx::colorRgb(color, &rgb));
    return 0xFF000000u | rgb;
}

class Caption : public BarFixture {};

// White on blue, as the clock: every pixel of the strip is one of the two,
// the words are there and centred, and the clock's window is its own size.
TEST_F(Caption, DrawnInTheClocksColours) {
    BarConfig config = clocksOf({{100, 40}, {160, 40}});
    config.clocks[1].settings =
        ClockSettings{CLOCKTYPE_CLOCK, CLR_BLUE, CLR_WHITE, 100, 1, 1, 0x18};
    config.clocks[1].label = "Tokyo office";
    BarWindow& bar = show(config);
    ASSERT_EQ(bar.geometry().captions.size(), 2u);
    const RECTL r = bar.geometry().captions[1];
    EXPECT_EQ((std::vector<LONG>{r.xLeft, r.yBottom, r.xRight, r.yTop}),
              (std::vector<LONG>{110, 0, 270, 14}));
    EXPECT_EQ(placeOf(clock(1)).cx, 160);
    EXPECT_EQ(placeOf(clock(1)).cy, 40);
    EXPECT_EQ(placeOf(clock(1)).y, 14);
    const QImage img = shot().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.height(), 54);
    const QRgb back = rgbOf(CLR_BLUE), fore = rgbOf(CLR_WHITE);
    int words = 0, left = img.width(), right = -1, others = 0;
    for (int y = img.height() - r.yTop; y < img.height() - r.yBottom; ++y)
        for (int x = r.xLeft; x < r.xRight; ++x) {
            const QRgb p = img.pixel(x, y);
            if (p == fore) {
                ++words;
                left = std::min(left, x);
                right = std::max(right, x);
            } else if (p != back) {
                ++others;
            }
        }
    EXPECT_EQ(others, 0) << "no smoothing, no other colour";
    EXPECT_GT(words, 60) << "the words are drawn";
    EXPECT_LE(std::abs((left - r.xLeft) - (r.xRight - 1 - right)), 2) << left << " " << right;
    // The first clock has no caption: the bar's own colour under it.
    EXPECT_EQ(img.pixel(50, 50), rgbOf(8));
}

// The clock's settings dialog, opened from its menu, says which clock it edits.
TEST_F(Caption, TheClocksDialogIsTitledWithItsName) {
    BarConfig config = clocksOf({{100, 40}, {160, 40}});
    config.clocks[1].timeZone = "Asia/Tokyo";
    show(config);
    const HWND second = clock(1);
    std::string title;
    int tries = 0;
    std::function<void()> look = [&] {
        HWND dialog = WinQueryActiveWindow(HWND_DESKTOP);
        char text[64] = {};
        if (dialog && WinQueryWindow(dialog, QW_OWNER) == second)
            WinQueryWindowText(dialog, sizeof text, text);
        title = text;
        if (title != "Clock 2 \u2014 Tokyo" && ++tries < 20) {
            pmtest::runLater(look);
            return;
        }
        if (dialog) WinDismissDlg(dialog, DID_OK);
    };
    WinPostMsg(second, WM_COMMAND, MPFROMSHORT(kClockSettingsItem), MPVOID);
    pmtest::runLater(look);
    pmx::drainQueue(hab_);
    EXPECT_EQ(title, "Clock 2 \u2014 Tokyo");
    EXPECT_EQ(clockTitle(0, config.clocks[0]), "Clock 1");
}

} // namespace
