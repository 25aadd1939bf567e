// A real bar of the real plug-in's clocks under the offscreen platform, its
// settings in a folder of its own.
#pragma once

#include "bar_window.h"
#include "plugin_module.h"
#include "support/pm_session.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace bartest {

barhost::BarConfig clocksOf(std::initializer_list<std::pair<LONG, LONG>> sizes,
                            barhost::DockEdge edge = barhost::DockEdge::Floating);

class BarFixture : public pmtest::PmTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the bar; every clock has painted when it returns.
    barhost::BarWindow& show(const barhost::BarConfig& config);
    // The bar as the screen shows it: its own picture with the clocks on it.
    QImage shot() const;
    SWP placeOf(HWND hwnd) const;
    HWND clock(std::size_t i) const { return bar_->clocks().at(i).hwnd; }

    barhost::PluginClass cls_;
    std::unique_ptr<barhost::BarWindow> bar_;
    QTemporaryDir dir_;
};

} // namespace bartest
