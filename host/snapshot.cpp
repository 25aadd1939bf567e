/*
 * Renders one clock window at a fixed moment and writes it to a file as PNG or SVG. The moment is
 * settled first and installed as the clock source, then the plug-in is loaded, its window created
 * under a holder, painted once, encoded and written, and everything is released in reverse. The
 * result is an exit status: 0 when the file was written, 1 when the plug-in or its window failed,
 * 2 when the moment does not exist or the output could not be written.
 */
#include "snapshot.h"

#include "clock_window.h"
#include "plugin_module.h"
#include "whole_file.h"

#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx.h"
#include "pm/pmx_qt.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QTextStream>

#include <memory>
#include <optional>

namespace barhost {

namespace {

constexpr const char* kHolderClass = "BarHostSnapshot";

MRESULT HolderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void say(const QString& line) {
    QTextStream(stderr) << line << Qt::endl;
}

// Zero-padded, so 3 May 2024 at 7:05:09 reads 2024-05-03T07:05:09.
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
        const QDateTime utc(QDate(l.year, l.month, l.day), QTime(l.hours, l.minutes, l.seconds),
                            Qt::UTC);
        // The wall time is first read as if it were UTC, then the offset in seconds is taken off:
        // 12:00:00 with an offset of 3600 is the instant 11:00:00 UTC.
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
    // The tests run from the settings outward and the first match is the answer. The last reason,
    // that the digits do not fit, is reached by elimination and not measured.
    if (s.displayType != CLOCKTYPE_CLOCK && s.displayType != CLOCKTYPE_UPTIME)
        return QStringLiteral("type %1 shows no digits (1 clock, 2 uptime)").arg(s.displayType);
    // The mask is the sum of the six field bits, 1 to 32. A value of 64 has none of them and so
    // shows no field, while 65 still shows the day.
    if ((s.appearance & 0x3F) == 0)
        return QStringLiteral("--appearance %1 shows no field (1 day, 2 month, 4 year, 8 hour, "
                              "16 minute, 32 second)")
            .arg(s.appearance);
    std::uint32_t back = 0, fore = 0;
    // Two different colour values may stand for one RGB colour, so both are resolved as well. If
    // either cannot be resolved, this reason is passed over.
    if (s.backColor == s.foreColor ||
        (pmx::colorRgb(s.backColor, &back) && pmx::colorRgb(s.foreColor, &fore) && back == fore))
        return QStringLiteral("the segments are drawn in the background's colour");
    return QStringLiteral("the digits do not fit in %1x%2 at --scale %3")
        .arg(o.width)
        .arg(o.height)
        .arg(s.scalePercent);
}

bool onlyBackground(const SnapshotOptions& o, HWND clock) {
    if (o.svg) {
        // One colour throughout counts as background. An empty recording does too: the loop body
        // never runs, so front() is not called on an empty list.
        const auto fills = pmx::windowRecording(clock);
        for (const auto& f : fills)
            if (f.rgb != fills.front().rgb) return false;
        return true;
    }
    // RGB32 stores each pixel as one 32-bit QRgb, which the row pointer below relies on. A null
    // image has no pixel to compare with and leaves before the first one is read.
    const QImage image = pmx::windowImage(clock).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != first) return false;
    }
    return true;
}

// The file's bytes, or an empty array and the reason when there are none.
QByteArray encode(const SnapshotOptions& o, HWND clock, QString* reason) {
    if (o.svg) {
        std::string svg = pmx::recordingToSvg(pmx::windowRecording(clock), o.width, o.height);
        return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
    }
    QImage image = pmx::windowImage(clock);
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

bool writeOutput(const SnapshotOptions& o, HWND clock) {
    QString reason;
    QByteArray bytes = encode(o, clock, &reason);
    // Without bytes the output file is not touched, since the write is tried only after encoding
    // gave something.
    if (!bytes.isEmpty() && writeWholeFile(o.output, bytes, &reason)) return true;
    QTextStream(stderr) << "barhost: cannot write output '" << o.output << "': " << reason
                        << Qt::endl;
    return false;
}

// A new clock, as the plug-in sets one up, then the words given on the
// command line over its defaults, before its first paint.
void takeWords(const SnapshotOptions& o, HWND clock) {
    auto* block = static_cast<ClockData*>(WinQueryWindowPtr(clock, 0));
    if (block) applyGivenWords(o.words, block->settings);
}

int paintAndWrite(const SnapshotOptions& o, HWND clock) {
    takeWords(o, clock);
    // The zone, like the words, must be in place before the redraw below, which is the paint that
    // gets written.
    if (!o.zone.isEmpty()) pmx::setWindowTimeZone(clock, o.zone.toStdString());
    if (o.svg) {
        pmx::setWindowSurface(clock, pmx::SurfaceKind::Recording);
        pmx::clearWindowRecording(clock);
    }
    WinSendMsg(clock, UM_REDRAW2, MPVOID, MPVOID);
    if (!writeOutput(o, clock)) return 2;
    // A picture of bare background is still written and still counts as success; the user just
    // gets a line on why. The settings are read back from the window's block, so the reason
    // reflects the plug-in's defaults together with the given words.
    auto* block = static_cast<const ClockData*>(WinQueryWindowPtr(clock, 0));
    if (block && onlyBackground(o, clock))
        say(QStringLiteral("barhost: the picture shows only the background: ") +
            emptyReason(block->settings, o));
    return 0;
}

int render(const SnapshotOptions& o, HAB hab) {
    QString path = o.pluginPath.isEmpty() ? defaultPluginPath() : o.pluginPath;
    PluginClass cls;
    QString error;
    if (!loadPlugin(path, hab, &cls, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    WinRegisterClass(hab, kHolderClass, HolderProc, 0, 0);
    HWND holder = WinCreateWindow(HWND_DESKTOP, kHolderClass, "", 0, 0, 0, o.width, o.height,
                                  NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    // The command line's words are not passed here: takeWords lays them over the block's settings
    // once the window exists.
    ClockWindow clock = createClockWindow(holder, cls, ClockSettings{0, 0, 0, 0, 0, 0, 0}, 0, 0,
                                          o.width, o.height, 100);
    int status = 0;
    if (!clock.hwnd) {
        QTextStream(stderr) << "barhost: cannot load plug-in " << path
                            << ": its clock window cannot be created" << Qt::endl;
        status = 1;
    } else {
        status = paintAndWrite(o, clock.hwnd);
        destroyClockWindow(clock);
    }
    WinDestroyWindow(holder);
    // The module is freed after both windows are gone, because the clock's window procedure is
    // code inside it. The early return above needs no such call, as loadPlugin releases the module
    // itself on failure.
    DosFreeModule(cls.hmod);
    return status;
}

} // namespace

int runSnapshot(const SnapshotOptions& options) {
    const auto moment = momentOf(options);
    // Nothing has been set up yet at this point, so there is nothing to undo.
    if (!moment) return 2;
    const ULONG ms = options.uptimeMs ? *options.uptimeMs : pmx::realClock()->millisecondCount();
    // The fixed source is installed before any window exists, so that the clock sees the same time
    // and uptime while it is created and while it paints.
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
