// The bar window's shape and place: laid out for its settings at the
// screen's scale, put at its edge or where it was left, moved by its grip or
// by the window manager, and typed for the window manager (dock, strut, on
// top). The settings hold logical pixels; the window is made in device pixels.
#pragma once

#include "bar_config.h"
#include "bar_drag.h"
#include "bar_layout.h"
#include "monitors.h"

#include "pm/os2def.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace barhost {

// The clock windows in the bar, which a new layout places: those past the
// settings' count go before the bar takes its new size, the rest are put in
// (or made for) their places after.
class ClockSlots {
  public:
    virtual void dropClocksPast(std::size_t count) = 0;
    virtual void fitClocks(const BarGeometry& geometry) = 0;

  protected:
    ~ClockSlots() = default;
};

class BarPlacement {
  public:
    // `config` is the bar's own: the placement reads it and keeps in it the
    // place a floating bar was moved to.
    BarPlacement(BarConfig& config, ClockSlots& clocks) : config_(config), clocks_(clocks) {}

    // The screen's scale read and the settings laid out: the size to make the window at.
    SIZEL firstSize();
    void setWindow(HWND hwnd) { hwnd_ = hwnd; }
    // The settings file, named in what the bar tells of a monitor it cannot find.
    void setSettingsPath(QString path) { settingsPath_ = std::move(path); }

    const BarGeometry& geometry() const { return geometry_; }
    double scale() const { return scale_; }
    // The edge the bar is shown at: where a program cannot reserve an edge it floats.
    DockEdge shownEdge() const;
    // Said once, the first time a docked bar has to float.
    void noteFloatingOnly();

    // Layout, place, hints: after anything that changes the bar's shape.
    void rearrange();
    void applyHints();
    // The screen's scale (or size) changed: the same logical sizes, new device pixels.
    void scaleChanged();
    // A monitor came, went, or changed its size or place.
    void monitorsChanged() { rearrange(); }
    // The monitor the bar stands on now (its own, or the primary while its own is away).
    Monitor shownMonitor() const;
    // One line for the bar's dialog: where the bar stands and what it reserves,
    // and whether its clocks are shown smaller than set.
    QString placementNote() const;
    // WM_MOVE: true when the floating bar's place in the settings changed.
    bool followSystemMove();
    // WM_BUTTON1DOWN, WM_MOUSEMOVE, WM_BUTTON1UP on the bar: true when a drag
    // ended and the bar's place in the settings changed.
    bool grip(ULONG msg, MPARAM mp1);

  private:
    void layout();
    void placeOnScreen();
    void moveTo(POINTL at);
    void keepPlace(POINTL at);
    void readMonitors();
    void tellMissingMonitor();
    POINTL floatingPlace() const;
    POINTL dockedPlace(DockEdge edge) const;
    std::vector<RECTL> monitorAreas() const;
    bool ownMonitorAway() const;
    void takeMonitorOf(POINTL at);

    BarConfig& config_;
    ClockSlots& clocks_;
    HWND hwnd_ = NULLHANDLE;
    BarGeometry geometry_;
    double scale_ = 1.0;
    std::vector<Monitor> monitors_;
    QString settingsPath_;
    BarDrag drag_;
    std::optional<POINTL> dragTarget_; // where this drag last asked the bar to go
    POINTL pressPlace_{0, 0};          // where the bar stood when this drag began
    bool toldFloatingOnly_ = false;
    bool moving_ = false; // inside the bar's own move
};

} // namespace barhost
