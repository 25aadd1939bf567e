/*
 * Gives each bar test a pinned clock time and a freshly loaded plug-in, then tears both down once
 * the bar built on them is gone.
 */
#include "bar_fixture.h"

#include "bar_config_of.h"

#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"

namespace bartest {

barhost::BarConfig clocksOf(std::initializer_list<std::pair<LONG, LONG>> sizes,
                            barhost::DockEdge edge) {
    return barOf(edge, sizes);
}

void BarFixture::SetUp() {
    pmtest::PmTest::SetUp();
    // Two pictures of a clock compared in one test show the same second,
    // however long the test takes (a sanitizer build crosses seconds).
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(pmx::Instant{1715096497, 0}, 273906000));
    QString error;
    ASSERT_TRUE(barhost::loadPlugin(QStringLiteral(SEGCLOCK_PATH), hab_, &cls_, &error))
        << error.toStdString();
}

void BarFixture::TearDown() {
    // A test that failed in SetUp still comes here, so the bar and the module may each be missing.
    // The module goes last, after the windows that run its code.
    if (bar_) bar_->destroy();
    bar_.reset();
    pmx::drainQueue(hab_);
    if (cls_.hmod) DosFreeModule(cls_.hmod);
    pmx::setClockSource(nullptr);
    pmtest::PmTest::TearDown();
}

barhost::BarWindow& BarFixture::show(const barhost::BarConfig& config) {
    bar_ = std::make_unique<barhost::BarWindow>(hab_, cls_, dir_.filePath("barhost.conf"), config);
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(bar_->create(true));
    pmx::drainQueue(hab_);
    return *bar_;
}

QImage BarFixture::shot() const {
    return pmx::grabWindow(bar_->hwnd());
}

SWP BarFixture::placeOf(HWND hwnd) const {
    // y counts up from the bottom: a 40-high bar atop an 800-high screen has y 760.
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

} // namespace bartest
