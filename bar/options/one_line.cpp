/*
 * Makes outside text fit on one line by replacing control characters and Unicode line separators.
 */
#include "one_line.h"

namespace barhost {

namespace {

bool isControl(char16_t u) {
    return u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029;
}

} // namespace

QString escapeControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (isControl(c.unicode()))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString shownValue(const QString& text, qsizetype max) {
    if (text.size() <= max) return escapeControls(text);
    // Cut before escaping, so no \xNN is split: 41 tabs give 40 escapes, 160 characters, and the
    // dots.
    return escapeControls(text.left(max)) + QStringLiteral("...");
}

} // namespace barhost
