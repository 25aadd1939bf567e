/*
 * Picks one locale for dates from three environment values and keeps it for the whole process in a
 * function-local static. It stays the C locale until useTimeLocale runs, and readers get a copy,
 * not the stored object.
 */
#include "time_locale.h"

#include <QtGlobal>

namespace barhost {

namespace {

// "de_DE.UTF-8@euro" → "de_DE": Qt knows locales by language and territory.
QString bareName(const QByteArray& name) {
    QByteArray bare = name;
    for (char cut : {'@', '.'})
        if (const int at = bare.indexOf(cut); at >= 0) bare.truncate(at);
    return QString::fromLatin1(bare);
}

QLocale& chosen() {
    static QLocale locale = QLocale::c();
    return locale;
}

} // namespace

void useTimeLocale(const QLocale& locale) {
    chosen() = locale;
    QLocale::setDefault(locale);
}

QLocale usedTimeLocale() {
    return chosen();
}

QLocale timeLocale(const QByteArray& lcAll, const QByteArray& lcTime, const QByteArray& lang) {
    for (const QByteArray* name : {&lcAll, &lcTime, &lang}) {
        // An empty value counts as unset; the first non-empty one decides, even when Qt does not
        // know its name.
        if (name->isEmpty()) continue;
        const QString bare = bareName(*name);
        if (bare == QLatin1String("C") || bare == QLatin1String("POSIX")) return QLocale::c();
        return QLocale(bare);
    }
    return QLocale::c();
}

QLocale timeLocaleFromEnvironment() {
    return timeLocale(qgetenv("LC_ALL"), qgetenv("LC_TIME"), qgetenv("LANG"));
}

} // namespace barhost
