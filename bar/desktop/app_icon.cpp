#include "app_icon.h"

#include "command_line.h"
#include "face_picture.h"

#include "pm/pmx_clock.h"

#include <memory>

namespace barhost {

QImage appIcon(HAB hab, const PluginClass& cls) {
    const SnapshotOptions icon = iconSnapshot();
    // The time as it reads, in whatever zone the system has.
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(icon.at->local, 0));
    FacePicture face;
    paintFace(hab, cls, icon.words, icon.zone, icon.width, icon.height, false, &face);
    pmx::setClockSource(nullptr);
    return face.image;
}

} // namespace barhost
