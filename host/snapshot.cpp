#include "snapshot.h"

#include "face_picture.h"
#include "plugin_module.h"

#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx.h"

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <memory>

namespace barhost {

namespace {

void fixClock(const SnapshotOptions& o) {
    auto real = pmx::realClock();
    DATETIME dt = o.at ? *o.at : real->localDateTime();
    dt.hundredths = 0;
    ULONG ms = o.uptimeMs ? *o.uptimeMs : real->millisecondCount();
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(dt, ms));
}

bool writeOutput(const SnapshotOptions& o, const FacePicture& face) {
    if (o.svg) {
        QFile f(o.output);
        const auto size = static_cast<qint64>(face.svg.size());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               f.write(face.svg.data(), size) == size && f.flush();
    }
    return face.image.save(o.output, "PNG");
}

int render(const SnapshotOptions& o, HAB hab) {
    QString path = o.pluginPath.isEmpty() ? defaultPluginPath() : o.pluginPath;
    PluginClass cls;
    QString error;
    if (!loadPlugin(path, hab, &cls, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    FacePicture face;
    int status = 0;
    if (!paintFace(hab, cls, o.words, o.width, o.height, o.svg, &face)) {
        QTextStream(stderr) << "barhost: cannot load plug-in " << path
                            << ": its clock window cannot be created" << Qt::endl;
        status = 1;
    } else if (!writeOutput(o, face)) {
        QTextStream(stderr) << "barhost: cannot write output '" << o.output << "'" << Qt::endl;
        status = 2;
    }
    DosFreeModule(cls.hmod);
    return status;
}

} // namespace

int runSnapshot(const SnapshotOptions& options) {
    fixClock(options);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    int status = render(options, hab);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pmx::setClockSource(nullptr);
    return status;
}

} // namespace barhost
