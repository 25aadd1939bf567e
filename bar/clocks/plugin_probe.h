// The plug-in tried before the bar takes its settings: a bad --plugin is told
// as what it is, not hidden behind "a bar already runs" or a lock taken for
// nothing.
#pragma once

#include "pm/os2def.h"

#include <QString>

namespace barhost {

// Holds the module it loaded, so that the bar's own load finds it loaded
// and nothing is unloaded and loaded again in between.
class PluginProbe {
  public:
    PluginProbe() = default;
    ~PluginProbe();
    PluginProbe(const PluginProbe&) = delete;
    PluginProbe& operator=(const PluginProbe&) = delete;

    // Empty when `path` is a readable regular file, a shared library that
    // loads and has REGISTERPLUGINPROC; else one line naming the path and why.
    // A file that is not a regular one is never opened (a fifo would wait).
    QString probe(const QString& path);
    // Drops the hold: the bar's own load keeps the module from here on.
    void release();

  private:
    HMODULE hmod_ = NULLHANDLE;
};

// The file alone, without loading it: empty, or why it is no plug-in.
QString pluginFileProblem(const QString& path);

} // namespace barhost
