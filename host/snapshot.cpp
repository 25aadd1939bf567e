#include "snapshot.h"

#include "face_picture.h"
#include "plugin_module.h"
#include "whole_file.h"

#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx.h"

#include <QBuffer>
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

// The file's bytes, or an empty array and the reason when there are none.
QByteArray encode(const SnapshotOptions& o, const FacePicture& face, QString* reason) {
    if (o.svg) return QByteArray(face.svg.data(), static_cast<qsizetype>(face.svg.size()));
    const QImage& image = face.image;
    // Never a picture of one corner: the size asked for is drawn whole or not at all.
    if (image.width() != o.width || image.height() != o.height) {
        *reason = QStringLiteral("a %1x%2 picture cannot be drawn whole (it came out %3x%4)")
                      .arg(o.width)
                      .arg(o.height)
                      .arg(image.width())
                      .arg(image.height());
        return QByteArray();
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || png.isEmpty()) {
        *reason = QStringLiteral("the picture cannot be encoded as PNG");
        return QByteArray();
    }
    return png;
}

bool writeOutput(const SnapshotOptions& o, const FacePicture& face) {
    QString reason;
    QByteArray bytes = encode(o, face, &reason);
    if (!bytes.isEmpty() && writeWholeFile(o.output, bytes, &reason)) return true;
    QTextStream(stderr) << "barhost: cannot write output '" << o.output << "': " << reason
                        << Qt::endl;
    return false;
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
