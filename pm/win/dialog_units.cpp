#include "win/dialog_units.h"

#include "driver/qt/coords.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>

namespace pm {

DialogUnits systemDialogUnits() {
    // Without a GUI application (the null driver) a fixed font stands in.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return DialogUnits{7, 14};
    const QFontMetrics fm(QGuiApplication::font());
    const qreal dpr = qt::devicePixelRatio();
    return DialogUnits{static_cast<LONG>(std::lround(fm.averageCharWidth() * dpr)),
                       static_cast<LONG>(std::lround(fm.height() * dpr))};
}

} // namespace pm
