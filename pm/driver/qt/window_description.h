// A window's description (pmx::describeWindow): kept as a child object of the
// window's widget, so that it goes when the widget goes; it shows the tooltip
// and stands behind the widget's accessible interface.
#pragma once

#include "pm/pmx_qt.h"

#include <QObject>

namespace pm::qt {

class WindowDescriber : public QObject {
  public:
    WindowDescriber(QWidget* widget, pmx::WindowDescription description);

    const pmx::WindowDescription& description() const { return description_; }
    void setDescription(pmx::WindowDescription d) { description_ = std::move(d); }
    // The name the accessibility client last heard of.
    QString announcedName;

    static WindowDescriber* of(const QObject* widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    pmx::WindowDescription description_;
};

// Makes sure that the widget's accessible interface is the one that reads
// the description (Qt keeps the first interface it made for an object).
void useDescribedInterface(QWidget* widget);

} // namespace pm::qt
