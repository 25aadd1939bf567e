// What the bar's settings dialog may change. Every change applies at once.
#pragma once

#include "bar_config.h"

namespace barhost {

class BarEditor {
  public:
    virtual ~BarEditor() = default;
    virtual BarConfig currentConfig() = 0;
    virtual void setClockCount(int count) = 0;
    virtual void setClockSize(int index, LONG width, LONG height) = 0;
    virtual void setEdge(DockEdge edge) = 0;
    virtual void setAlwaysOnTop(bool onTop) = 0;
};

} // namespace barhost
