#include "driver/qt/dialog_font.h"

#include "driver/qt/coords.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace pm::qt {

DialogUnits fontDialogUnits() {
    const QFontMetricsF fm(QGuiApplication::font());
    const qreal dpr = devicePixelRatio();
    // The font's own average width undercounts the letters that texts are made
    // of; the mean advance of the 52 Latin letters fits labels to their text.
    const qreal letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnits{static_cast<LONG>(std::lround(letters / 52 * dpr)),
                       static_cast<LONG>(std::lround(fm.height() * dpr))};
}

} // namespace pm::qt
