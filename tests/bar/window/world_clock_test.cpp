// A bar of clocks in several zones, in this process, offscreen, with the real
// plug-in: each clock shows its own zone's time (read as the pixels of a clock
// of the same plug-in set to that local time), at a fixed moment and live;
// what a screen reader and a tooltip are told.
#include "bar_window.h"
#include "clock_window.h"
#include "config_file.h"
#include "plugin_module.h"

#include "clock_contract/host_commands.h"
#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_zone.h"
#include "support/image_printers.h"
#include "support/scoped_tz.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

using namespace barhost;

namespace {

// Day to second shown, in the plug-in's colours.
constexpr ClockSettings kAllFields{CLOCKTYPE_CLOCK, 15, -1, 100, HALIGN_LEFT, VALIGN_BOTTOM, 0x3F};
// 2024-05-07 14:41:37 UTC, a Tuesday.
constexpr pmx::Instant kMoment{1715092897, 0};

// The plug-in, anchor block and message queue are shared by the whole suite, while the zone, clock
// source and folder belong to one test. A test installs a clock source, creates a bar, paints a
// clock and compares that image with one from reference(), which uses the same plug-in. The
// comparison therefore shows that the zone was applied, not that the digits are drawn well.
class WorldClock : public testing::Test {
  protected:
    // The queue needs the anchor block, and the plug-in is loaded with it too. ASSERT_TRUE returns
    // from here on failure, so the holder class used by reference() is registered only once the
    // plug-in is loaded.
    static void SetUpTestSuite() {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        QString error;
        ASSERT_TRUE(loadPlugin(SEGCLOCK_PATH, hab_, &plugin_, &error)) << error.toStdString();
        WinRegisterClass(hab_, "WorldClockHolder", WinDefWindowProc, 0, 0);
    }
    // Undone in the reverse order: the module goes first, while the queue and anchor block still
    // exist.
    static void TearDownTestSuite() {
        DosFreeModule(plugin_.hmod);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    // A clock with an empty zone follows the system's zone, so the expected times hold only when
    // that zone is fixed, whatever the machine is set to.
    void SetUp() override { tz_.set("UTC"); }
    // TwoZonesLive installs no source of its own; a fixed clock left behind by an earlier test
    // would stand still there.
    void TearDown() override { pmx::setClockSource(nullptr); }

    // Both clocks get the same size and settings, so only the zone can make their pictures differ.
    // Callers pass the same 300 by 40 to reference(); change the numbers together.
    BarConfig twoZones(const ClockSettings& words, const char* first, const char* second) {
        BarConfig c;
        c.clocks.resize(2);
        for (auto& clock : c.clocks) {
            clock.width = 300;
            clock.height = 40;
            clock.settings = words;
        }
        c.clocks[0].timeZone = first;
        c.clocks[1].timeZone = second;
        return c;
    }

    // WinSendMsg returns only after the window has handled the message, so the image is taken
    // after the redraw.
    static QImage paint(HWND clock) {
        WinSendMsg(clock, UM_REDRAW2, MPVOID, MPVOID);
        return pmx::windowImage(clock);
    }

    // The picture of a clock of the same size and settings, in no zone of its
    // own, when the clock reads `local`.
    QImage reference(const ClockSettings& words, LONG cx, LONG cy, const DATETIME& local) {
        HWND holder = WinCreateWindow(HWND_DESKTOP, "WorldClockHolder", "", 0, 0, 0, cx, cy,
                                      NULLHANDLE, HWND_TOP, 9, nullptr, nullptr);
        ClockWindow clock = createClockWindow(holder, plugin_, words, 0, 0, cx, cy, 99);
        // Not an ASSERT, because those return without a value and this function has to return an
        // image.
        EXPECT_NE(clock.hwnd, NULLHANDLE);
        // The source is swapped only around the painting and then put back, so the bar's clocks go
        // on reading the test's moment. It bypasses useClock() to leave current_ alone. In
        // TwoZonesLive current_ is null, and restoring null brings back the real clock.
        auto previous = current_;
        pmx::setClockSource(std::make_shared<pmx::FixedClock>(local, 0));
        QImage image = paint(clock.hwnd);
        pmx::setClockSource(previous);
        destroyClockWindow(clock);
        WinDestroyWindow(holder);
        return image;
    }

    // Keeps current_ in step with the installed source; reference() restores from it.
    void useClock(std::shared_ptr<pmx::ClockSource> clock) {
        current_ = std::move(clock);
        pmx::setClockSource(current_);
    }

    static DATETIME at(int y, int mo, int d, int h, int mi, int s) {
        DATETIME dt{};
        dt.year = static_cast<USHORT>(y);
        dt.month = static_cast<UCHAR>(mo);
        dt.day = static_cast<UCHAR>(d);
        dt.hours = static_cast<UCHAR>(h);
        dt.minutes = static_cast<UCHAR>(mi);
        dt.seconds = static_cast<UCHAR>(s);
        return dt;
    }

    static HAB hab_;
    static HMQ hmq_;
    static PluginClass plugin_;
    pmtest::ScopedTz tz_;
    std::shared_ptr<pmx::ClockSource> current_;
    QTemporaryDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in the order of
    // declaration.
    QString path_ = dir_.filePath("barhost.conf");
};

HAB WorldClock::hab_ = NULLHANDLE;
HMQ WorldClock::hmq_ = NULLHANDLE;
PluginClass WorldClock::plugin_;

// 14:41:37 UTC is 23:41:37 in Tokyo (nine hours ahead) and 10:41:37 in New York (four behind,
// summer time). The last comparison guards against two pictures that match their references only
// because nothing readable was painted.
TEST_F(WorldClock, TwoZonesAtOneMoment) {
    useClock(std::make_shared<pmx::FixedClock>(kMoment, 0));
    BarWindow bar(hab_, plugin_, path_, twoZones(kAllFields, "Asia/Tokyo", "America/New_York"));
    ASSERT_TRUE(bar.create(false));
    ASSERT_EQ(bar.clocks().size(), 2u);
    const QImage tokyo = paint(bar.clocks()[0].hwnd);
    const QImage newYork = paint(bar.clocks()[1].hwnd);
    EXPECT_EQ(tokyo, reference(kAllFields, 300, 40, at(2024, 5, 7, 23, 41, 37)));
    EXPECT_EQ(newYork, reference(kAllFields, 300, 40, at(2024, 5, 7, 10, 41, 37)));
    EXPECT_NE(tokyo, newYork);
    bar.destroy();
}

// The real clock: each clock shows what Qt's own zone data gives for its zone
// at the second it was painted (tried again when the second turned meanwhile).
TEST_F(WorldClock, TwoZonesLive) {
    // These two zones lie off UTC by hours and a fraction, so a conversion that handles whole
    // hours only would show wrong minutes.
    BarWindow bar(hab_, plugin_, path_, twoZones(kAllFields, "Asia/Kathmandu", "America/St_Johns"));
    ASSERT_TRUE(bar.create(false));
    const char* zones[] = {"Asia/Kathmandu", "America/St_Johns"};
    for (int i = 0; i < 2; ++i) {
        bool compared = false;
        for (int attempt = 0; attempt < 5 && !compared; ++attempt) {
            const qint64 before = QDateTime::currentSecsSinceEpoch();
            const QImage shown = paint(bar.clocks()[i].hwnd);
            // If the second turned during the painting, it is unknown which one the picture shows,
            // so the attempt is dropped. After five such attempts the check on compared fails
            // instead of passing with nothing compared.
            if (QDateTime::currentSecsSinceEpoch() != before) continue;
            const QDateTime local =
                QDateTime::fromSecsSinceEpoch(before, QTimeZone(QByteArray(zones[i])));
            const DATETIME want =
                at(local.date().year(), local.date().month(), local.date().day(),
                   local.time().hour(), local.time().minute(), local.time().second());
            EXPECT_EQ(shown, reference(kAllFields, 300, 40, want)) << zones[i];
            compared = true;
        }
        EXPECT_TRUE(compared) << "the second kept turning";
    }
    bar.destroy();
}

// A zone chosen in the bar's dialog shows at once and is saved; a name that
// is no zone changes nothing.
TEST_F(WorldClock, AZoneChosenShowsAtOnceAndIsSaved) {
    useClock(std::make_shared<pmx::FixedClock>(kMoment, 0));
    BarWindow bar(hab_, plugin_, path_, twoZones(kAllFields, "", ""));
    ASSERT_TRUE(bar.create(false));
    const HWND second = bar.clocks()[1].hwnd;
    EXPECT_EQ(paint(second), reference(kAllFields, 300, 40, at(2024, 5, 7, 14, 41, 37)));
    bar.setClockZone(1, "Asia/Kolkata");
    // Read without paint(), so the picture is right only if setClockZone() redrew the clock
    // itself. 14:41:37 plus 5:30 is 20:11:37.
    EXPECT_EQ(pmx::windowImage(second), reference(kAllFields, 300, 40, at(2024, 5, 7, 20, 11, 37)));
    bar.setClockZone(1, "Mars/Olympus");
    EXPECT_EQ(pmx::windowTimeZone(second), "Asia/Kolkata");
    EXPECT_EQ(bar.currentConfig().clocks[1].timeZone, "Asia/Kolkata");
    ASSERT_TRUE(bar.saveIfChanged());
    EXPECT_EQ(loadConfig(path_).config.clocks[1].timeZone, "Asia/Kolkata");
    EXPECT_EQ(loadConfig(path_).config.clocks[0].timeZone, "");
    bar.destroy();
}

TEST_F(WorldClock, ScreenReaderNameAndRole) {
    // One hour after kMoment, with an uptime in milliseconds: 273906 seconds are 3 days (259200),
    // 4 hours (14400), 5 minutes (300) and 6 seconds.
    useClock(std::make_shared<pmx::FixedClock>(pmx::Instant{1715096497, 0}, 273906000));
    BarConfig config = twoZones(kAllFields, "Asia/Tokyo", "");
    config.clocks[1].settings.displayType = CLOCKTYPE_UPTIME;
    BarWindow bar(hab_, plugin_, path_, config);
    ASSERT_TRUE(bar.create(false));
    QAccessibleInterface* clock =
        QAccessible::queryAccessibleInterface(pmx::windowWidget(bar.clocks()[0].hwnd));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->role(), QAccessible::StaticText);
    // 15:41:37 UTC is past midnight in Tokyo.
    EXPECT_EQ(clock->text(QAccessible::Name), "Wednesday 8 May 2024, 00:41:37");
    EXPECT_EQ(clock->text(QAccessible::Description), "clock, Asia/Tokyo");
    QAccessibleInterface* uptime =
        QAccessible::queryAccessibleInterface(pmx::windowWidget(bar.clocks()[1].hwnd));
    ASSERT_NE(uptime, nullptr);
    EXPECT_EQ(uptime->text(QAccessible::Name), "3 days, 4 hours, 5 minutes, 6 seconds");
    EXPECT_EQ(uptime->text(QAccessible::Description), "time since the system started");
    // Read afresh: the next second reads otherwise.
    current_ = std::make_shared<pmx::FixedClock>(pmx::Instant{1715096498, 0}, 273907000);
    // No redraw and no new query follow: the interfaces already held must work out their text at
    // each call.
    pmx::setClockSource(current_);
    EXPECT_EQ(clock->text(QAccessible::Name), "Wednesday 8 May 2024, 00:41:38");
    EXPECT_EQ(uptime->text(QAccessible::Name), "3 days, 4 hours, 5 minutes, 7 seconds");
    bar.destroy();
}

TEST_F(WorldClock, ToolTipNamesTheZoneItsOffsetAndTheDate) {
    useClock(std::make_shared<pmx::FixedClock>(kMoment, 0));
    // Replaces the UTC of SetUp before the bar exists, so the clock with an empty zone has a
    // system zone to name. At 14:41 UTC it is 03:26 the next day in Chatham and 10:41 the same day
    // in New York, hence the two dates.
    tz_.set("America/New_York");
    BarWindow bar(hab_, plugin_, path_, twoZones(kAllFields, "Pacific/Chatham", ""));
    ASSERT_TRUE(bar.create(false));
    const char* want[] = {"Pacific/Chatham (UTC+12:45)\nWednesday 8 May 2024",
                          "America/New_York, the system's zone (UTC-04:00)\nTuesday 7 May 2024"};
    for (int i = 0; i < 2; ++i) {
        QWidget* w = pmx::windowWidget(bar.clocks()[i].hwnd);
        ASSERT_NE(w, nullptr);
        // Sent straight to the widget, so the test needs no hovering mouse and no waiting;
        // sendEvent returns once the event is handled.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &help);
        EXPECT_EQ(QToolTip::text().toStdString(), want[i]);
    }
    bar.destroy();
}

} // namespace
