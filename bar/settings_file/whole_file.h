// Writing a file in one go, every step checked: a full disk, a closed pipe or
// a failing close is reported, never taken for success.
#pragma once

#include <QByteArray>
#include <QString>

namespace barhost {

// Creates or truncates path and writes bytes. False and the system's reason
// ("No space left on device") on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* reason);

} // namespace barhost
