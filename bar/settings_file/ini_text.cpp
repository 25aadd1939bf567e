#include "ini_text.h"

#include <QList>

namespace barhost {

namespace {

// No name read from a line holds a line break.
const QString kNobodysGroup = QStringLiteral("\n");

// "a \"b\" c" as written in the file gives a "b" c.
QString unquoted(const QString& value) {
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) ||
        !value.endsWith(QLatin1Char('"')))
        return value;
    QString out;
    const QString inner = value.mid(1, value.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size() &&
            (inner[i + 1] == QLatin1Char('"') || inner[i + 1] == QLatin1Char('\\')))
            ++i;
        out += inner[i];
    }
    return out;
}

} // namespace

IniText::IniText(const QByteArray& bytes) {
    QString group;
    const QList<QByteArray> lines = bytes.split('\n');
    // The split leaves an empty piece after a final line break: not a line.
    lines_ = static_cast<int>(lines.size()) - (bytes.endsWith('\n') || bytes.isEmpty() ? 1 : 0);
    for (int n = 0; n < lines_; ++n) {
        const QString line = QString::fromUtf8(lines[n]).trimmed(); // a '\r' before '\n' too
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            faulty_.push_back(IniLine{n + 1, line, true});
            group = kNobodysGroup;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = eq > 0 ? line.left(eq).trimmed() : QString();
        if (name.isEmpty()) {
            faulty_.push_back(IniLine{n + 1, line});
            continue;
        }
        if (group == kNobodysGroup) continue;
        values_.insert(group + QLatin1Char('/') + name.toLower(),
                       unquoted(line.mid(eq + 1).trimmed()));
        groups_.insert(group);
    }
}

bool IniText::contains(const QString& key) const {
    return values_.contains(key.toLower());
}

bool IniText::hasGroup(const QString& group) const {
    return groups_.contains(group.toLower());
}

QString IniText::value(const QString& key) const {
    return values_.value(key.toLower());
}

} // namespace barhost
