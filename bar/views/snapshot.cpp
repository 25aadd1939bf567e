/*
 * Paints one clock at a frozen moment and writes the result. runSnapshot settles the moment,
 * installs a fixed clock, sets up the PM environment and calls render, which loads the plug-in,
 * paints, encodes and writes. A stage that fails says why on stderr and turns into an exit status;
 * encode and the file writer pass their reason back through a string for one shared message.
 */
#include "snapshot.h"

#include "face_picture.h"
#include "plugin_module.h"
#include "whole_file.h"

#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_colors.h"
#include "pm/pmx_zone.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QTextStream>

#include <memory>
#include <optional>

namespace barhost {

namespace {

void say(const QString& line) {
    QTextStream(stderr) << line << Qt::endl;
}

// Zero-padded, so 7 May 2024 at 09:41:37 gives "2024-05-07T09:41:37".
QString atText(const DATETIME& d) {
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(d.hours, 2, 10, QLatin1Char('0'))
        .arg(d.minutes, 2, 10, QLatin1Char('0'))
        .arg(d.seconds, 2, 10, QLatin1Char('0'));
}

// The moment shown: --at read where it says, or now (whole seconds).
std::optional<pmx::Instant> momentOf(const SnapshotOptions& o) {
    if (!o.at) return pmx::Instant{pmx::realClock()->now().seconds, 0};
    const DATETIME& l = o.at->local;
    if (o.at->offsetS) {
        // The fields are read as if they were UTC and the offset is then taken off: 12:00 with
        // +01:00 is 3600 seconds less, 11:00 UTC.
        const QDateTime utc(QDate(l.year, l.month, l.day), QTime(l.hours, l.minutes, l.seconds),
                            Qt::UTC);
        return pmx::Instant{utc.toSecsSinceEpoch() - *o.at->offsetS, 0};
    }
    auto moment = pmx::instantOfLocal("", l);
    if (!moment)
        say(QStringLiteral("barhost: --at '%1' is no time of the system's zone (%2): its clocks "
                           "skip it; give the offset meant, such as --at %1+01:00")
                .arg(atText(l), QString::fromStdString(pmx::systemTimeZoneName())));
    return moment;
}

// What the settings make of a picture with nothing but its background.
QString emptyReason(const ClockSettings& s, const SnapshotOptions& o) {
    // The order matters: the last reason is reached by elimination, nothing here measures the
    // digits.
    if (s.displayType != CLOCKTYPE_CLOCK && s.displayType != CLOCKTYPE_UPTIME)
        return QStringLiteral("type %1 shows no digits (1 clock, 2 uptime)").arg(s.displayType);
    // The six field bits add up to 0x3F (1+2+4+8+16+32 = 63); higher bits alone show no field.
    if ((s.appearance & 0x3F) == 0)
        return QStringLiteral("--appearance %1 shows no field (1 day, 2 month, 4 year, 8 hour, "
                              "16 minute, 32 second)")
            .arg(s.appearance);
    // Two different colour values can resolve to the same RGB, so the resolved colours are
    // compared as well, but only if both lookups succeed.
    std::uint32_t back = 0, fore = 0;
    if (s.backColor == s.foreColor ||
        (pmx::colorRgb(s.backColor, &back) && pmx::colorRgb(s.foreColor, &fore) && back == fore))
        return QStringLiteral("the segments are drawn in the background's colour");
    return QStringLiteral("the digits do not fit in %1x%2 at --scale %3")
        .arg(o.width)
        .arg(o.height)
        .arg(s.scalePercent);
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
    // The format is named because a buffer has no file suffix to tell it from.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || png.isEmpty()) {
        *reason = QStringLiteral("the picture cannot be encoded as PNG");
        return QByteArray();
    }
    return png;
}

bool writeOutput(const SnapshotOptions& o, const FacePicture& face) {
    QString reason;
    QByteArray bytes = encode(o, face, &reason);
    // After a failed encode the empty result stops here, so writeWholeFile is not called and the
    // reason from encode is the one reported.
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
    if (!paintFace(hab, cls, o.words, o.zone, o.width, o.height, o.svg, &face)) {
        QTextStream(stderr) << "barhost: cannot load plug-in " << path
                            << ": its clock window cannot be created" << Qt::endl;
        status = 1;
    } else if (!writeOutput(o, face)) {
        status = 2;
    } else if (face.backgroundOnly) {
        // The file has been written, so the status stays 0 and this is only a hint.
        say(QStringLiteral("barhost: the picture shows only the background: ") +
            emptyReason(face.settings, o));
    }
    DosFreeModule(cls.hmod);
    return status;
}

} // namespace

int runSnapshot(const SnapshotOptions& options) {
    const auto moment = momentOf(options);
    if (!moment) return 2;
    // Tests for presence, not value: an uptime of 0 given in the options is kept.
    const ULONG ms = options.uptimeMs ? *options.uptimeMs : pmx::realClock()->millisecondCount();
    // Installed before the plug-in is loaded and painted, so that what reads the time through this
    // source gets the chosen moment; removed at the end whatever render returned.
    pmx::setClockSource(std::make_shared<pmx::FixedClock>(*moment, ms));
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    int status = render(options, hab);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pmx::setClockSource(nullptr);
    return status;
}

} // namespace barhost
