// The settings file's text read as a person writes it: "[group]" lines,
// "key = value" lines, blank lines and comments (';' or '#' first). Group and
// key names match in any case; a value may stand in double quotes. A line
// that is none of these is kept, with its number, for a warning.
//
// The bytes are read here rather than by QSettings, which keeps what it parsed
// of a file for the life of the process and reports a fault in it only the
// first time: the same bytes must always read the same.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace barhost {

struct IniLine {
    int number; // from 1
    QString text;
};

class IniText {
  public:
    explicit IniText(const QByteArray& bytes);

    // key: "group/name"; the last of several lines of that name wins.
    bool contains(const QString& key) const;
    QString value(const QString& key) const;
    const std::vector<IniLine>& faultyLines() const { return faulty_; }
    int lineCount() const { return lines_; }

  private:
    QHash<QString, QString> values_;
    std::vector<IniLine> faulty_;
    int lines_ = 0;
};

} // namespace barhost
