// The settings file's text read as a person writes it: "[group]" lines,
// "key = value" lines, blank lines and comments (';' or '#' first). Group and
// key names match in any case; a value may stand in double quotes. A line
// that is none of these is kept, with its number, for a warning. A header
// without its "]" starts a group that no key can be read from: its keys are
// nobody's, rather than the group's before it.
//
// The bytes are read here rather than by QSettings, which keeps what it parsed
// of a file for the life of the process and reports a fault in it only the
// first time: the same bytes must always read the same.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

namespace barhost {

struct IniLine {
    int number; // from 1
    QString text;
    bool brokenHeader = false; // "[name" without its "]"
};

class IniText {
  public:
    explicit IniText(const QByteArray& bytes);

    // key: "group/name"; the last of several lines of that name wins.
    bool contains(const QString& key) const;
    // Some key of `group` stands in the text.
    bool hasGroup(const QString& group) const;
    QString value(const QString& key) const;
    const std::vector<IniLine>& faultyLines() const { return faulty_; }
    int lineCount() const { return lines_; }

  private:
    QHash<QString, QString> values_;
    QSet<QString> groups_;
    std::vector<IniLine> faulty_;
    int lines_ = 0;
};

} // namespace barhost
