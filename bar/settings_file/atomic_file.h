// Replacing a file so that it is never seen half written.
#pragma once

#include <QString>

namespace barhost {

// fsync of the file, rename over target, fsync of the folder.
bool commitFile(const QString& tempPath, const QString& targetPath, QString* error);

// A fresh name for a temporary file beside target (target.tmp-<pid>-<n>).
QString tempPathBeside(const QString& targetPath);

} // namespace barhost
