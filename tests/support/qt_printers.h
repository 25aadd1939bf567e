// How a failure shows Qt's values: characters and texts as text, points,
// sizes and rectangles as numbers. gtest finds a PrintTo in the namespace of
// the type: Qt's is the global one.
#pragma once

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << "x" << s.height();
}

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}

inline void PrintTo(QChar c, std::ostream* os) {
    *os << "'" << QString(c).toStdString() << "' (U+" << std::hex << unsigned(c.unicode())
        << std::dec << ")";
}

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
