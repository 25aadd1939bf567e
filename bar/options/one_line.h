// Text from outside (a value in the settings file, a word of the command
// line) shown in a message of one line.
#pragma once

#include <QString>

namespace barhost {

// Control characters (line breaks, tabs, escapes) written as \xNN.
QString escapeControls(const QString& text);

// Escaped, and cut to `max` characters with "..." when longer.
QString shownValue(const QString& text, qsizetype max = 40);

} // namespace barhost
