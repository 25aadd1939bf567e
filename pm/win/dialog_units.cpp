#include "win/dialog_units.h"

#include "driver/qt/coords.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>

namespace pm {

DialogUnits systemDialogUnits() {
    // Without a GUI application (the null driver) a fixed font stands in.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return DialogUnits{7, 14};
    const QFontMetricsF fm(QGuiApplication::font());
    const qreal dpr = qt::devicePixelRatio();
    // The font's own average width undercounts the letters that texts are made
    // of; the mean advance of the 52 Latin letters fits labels to their text.
    const qreal letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnits{static_cast<LONG>(std::lround(letters / 52 * dpr)),
                       static_cast<LONG>(std::lround(fm.height() * dpr))};
}

} // namespace pm
