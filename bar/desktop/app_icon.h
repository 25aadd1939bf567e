// The program's icon: the plug-in's own face, as `barhost snapshot --icon`
// draws it (the SVG icon the package installs comes from that command).
#pragma once

#include "plugin_module.h"

#include <QImage>

namespace barhost {

// Paints the icon's clock at the icon's fixed time; the clock source is the
// system's again afterwards. A null image when the clock cannot be made.
QImage appIcon(HAB hab, const PluginClass& cls);

} // namespace barhost
