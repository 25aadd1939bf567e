// The language of dates in words: the locale that LC_ALL, else LC_TIME, else
// LANG names, as the C library would pick it for times. Read from the
// environment by the program once at its start; the tooltip, the screen
// reader's names and the calendar follow it.
#pragma once

#include <QByteArray>
#include <QLocale>

namespace barhost {

// "de_DE.UTF-8" is German of Germany; "C", "POSIX", "C.UTF-8", nothing at all
// or a name Qt does not know is the C locale.
QLocale timeLocale(const QByteArray& lcAll, const QByteArray& lcTime, const QByteArray& lang);
QLocale timeLocaleFromEnvironment();

// The locale dates are told in: the C locale until the program chooses one.
// Choosing makes it Qt's default too, for the widgets (the calendar).
void useTimeLocale(const QLocale& locale);
QLocale usedTimeLocale();

} // namespace barhost
