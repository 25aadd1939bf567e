// Which driver the layer runs on: this layer's own extension, not part of the
// platform's API. The host, the tests and the tools choose it; the plug-in
// never does.
#pragma once

namespace pmx {

// Chosen before WinInitialize. Qt draws real windows (or offscreen ones under
// QT_QPA_PLATFORM=offscreen); Null has no display at all: windows exist only as
// data, and the classes whose windows are Qt widgets (title bar, standard
// controls) are not registered. A program linked with the window core alone
// has only Null.
enum class DriverKind { Qt, Null };
void selectDriver(DriverKind kind);
DriverKind currentDriver();

} // namespace pmx
