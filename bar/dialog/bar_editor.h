// What the bar's settings dialog may change. Every change applies at once.
#pragma once

#include "bar_config.h"

#include <QString>

#include <vector>

namespace barhost {

// A monitor as the dialog lists it; its size in device pixels.
struct MonitorChoice {
    QString name;
    LONG width = 0;
    LONG height = 0;
    bool primary = false;
};

class BarEditor {
  public:
    virtual ~BarEditor() = default;
    virtual BarConfig currentConfig() = 0;
    virtual void setClockCount(int count) = 0;
    virtual void setClockSize(int index, LONG width, LONG height) = 0;
    virtual void setEdge(DockEdge edge) = 0;
    virtual void setAlwaysOnTop(bool onTop) = 0;
    // zone: as the zone data names it (knownTimeZone), or empty for the system's.
    virtual void setClockZone(int index, const QString& zone) = 0;
    // label: the clock's name in the bar, one line; empty for none (its city then).
    virtual void setClockLabel(int index, const QString& label) = 0;
    // Whether the bar starts with the desktop session; false when that is not known.
    virtual bool startsWithSession() = 0;
    // False and a reason when the session's entry cannot be written or removed.
    virtual bool setStartsWithSession(bool on, QString* error) = 0;

    // The monitors there are now, the bar's own among them when it is there.
    virtual std::vector<MonitorChoice> monitors() = 0;
    // name: a monitor's, or empty for the primary.
    virtual void setMonitor(const QString& name) = 0;
    virtual void setAlign(BarAlign align) = 0;
    virtual void setSpan(bool span) = 0;
    // Where the bar stands, what it reserves there, whether its clocks are shown smaller.
    virtual QString placementNote() = 0;
};

} // namespace barhost
