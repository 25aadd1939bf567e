// Which driver the layer runs on: this layer's own extension, not part of the
// platform's API. The host, the tests and the tools choose it; the plug-in
// never does.
#pragma once

namespace pmx {

// Chosen before WinInitialize. Qt draws real windows (or offscreen ones under
// QT_QPA_PLATFORM=offscreen); Null has no display at all: windows exist only as
// data, and the classes whose windows are Qt widgets (title bar, standard
// controls) are not registered. A program linked with the window core alone
// has only Null. Wayland is Qt's for every window but those put on a layer
// surface (pmx_wayland.h), which it shows through a Wayland connection of its
// own; it needs a compositor with the layer shell and Qt on its Wayland platform.
enum class DriverKind { Qt, Null, Wayland };
void selectDriver(DriverKind kind);
DriverKind currentDriver();

} // namespace pmx
