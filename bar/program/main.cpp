// barhost: loads the clock plug-in and shows its clocks in a bar, in the
// terminal, or as one snapshot, depending on what the machine offers.
#include "app_icon.h"
#include "autostart.h"
#include "bar_window.h"
#include "command_line.h"
#include "config_file.h"
#include "counts_report.h"
#include "display_check.h"
#include "display_loss.h"
#include "instance_lock.h"
#include "memory_policy.h"
#include "open_channel.h"
#include "plugin_module.h"
#include "plugin_probe.h"
#include "settings_notice.h"
#include "snapshot.h"
#include "terminal_view.h"
#include "time_locale.h"

#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_qt.h"
#include "pm/pmx_wayland.h"

#include <QFile>
#include <QTextStream>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace barhost;

namespace {

enum class Mode { Window, Terminal, Image };

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The terminal view reads its keys from standard input and draws on standard output.
bool terminalAvailable() {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

// A display (or a Qt platform chosen by hand) shows the bar as a window;
// without one a terminal shows it as text, and without either one picture is left.
Mode chooseMode(const RunOptions& o) {
    if (o.tty) return Mode::Terminal;
    if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("QT_QPA_PLATFORM"))
        return Mode::Window;
    return terminalAvailable() ? Mode::Terminal : Mode::Image;
}

void say(const QString& line) {
    QTextStream(stderr) << line << Qt::endl;
}

// A display that cannot be opened (a stale DISPLAY after an X restart, ssh
// without forwarding): the terminal view when there is a terminal, else one
// line on what to do. nullopt: go on in `mode`; else the exit status.
std::optional<int> settleMode(const RunOptions& o, Mode* mode) {
    if (o.tty && !terminalAvailable()) {
        say(QStringLiteral("barhost: --tty needs a terminal on standard input and output"));
        return 1;
    }
    if (*mode != Mode::Window) return std::nullopt;
    auto unreachable = unreachableDisplay();
    if (!unreachable) return std::nullopt;
    if (terminalAvailable()) {
        say(QStringLiteral("barhost: cannot open %1; showing the bar in this terminal instead")
                .arg(*unreachable));
        *mode = Mode::Terminal;
        return std::nullopt;
    }
    say(QStringLiteral("barhost: cannot open %1; run barhost --tty to show the bar in a terminal")
            .arg(*unreachable));
    return 1;
}

// One bar per settings file. nullopt: this process may run the bar.
std::optional<int> takeLock(InstanceLock& lock, const QString& configPath) {
    switch (lock.take(configPath)) {
    case InstanceLock::Outcome::Taken: return std::nullopt;
    case InstanceLock::Outcome::Busy:
        say(QStringLiteral("barhost: a bar already runs with %1 (process %2)")
                .arg(configPath)
                .arg(lock.holder()));
        return 1;
    case InstanceLock::Outcome::Failed:
        // The bar still works; only a second bar on the same file goes unnoticed.
        say(QStringLiteral("barhost: cannot lock the settings (%1); a second bar on them would "
                           "not be noticed")
                .arg(lock.reason()));
        return std::nullopt;
    }
    return std::nullopt;
}

QStringList arguments(int argc, char** argv) {
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out << QString::fromLocal8Bit(argv[i]);
    return out;
}

int imageOnly(const BarConfig& config, const QString& plugin) {
    // No display to connect to: Qt would abort looking for one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SnapshotOptions o;
    o.pluginPath = plugin;
    o.width = config.clocks[0].width;
    o.height = config.clocks[0].height;
    // Kept settings are whole; a new clock (type 0) takes the plug-in's defaults.
    o.words.values = config.clocks[0].settings;
    o.words.given = config.clocks[0].settings.displayType != 0 ? GivenWords::kAll : 0;
    o.zone = config.clocks[0].timeZone;
    o.output = QStringLiteral("barhost.png");
    int status = runSnapshot(o);
    if (status == 0)
        QTextStream(stdout) << "barhost: no display and no terminal: the clock is in barhost.png"
                            << Qt::endl;
    return status;
}

// A bar wakes once a second to change a few digits; what Qt does by default
// for big programs costs more than the clock itself. Shared memory makes Qt
// wait for the X server after every picture (a round trip and a second
// wake-up per tick) and saves nothing at this size; Qt's own event dispatcher
// is lighter per wake-up than GLib's. The user's own settings win.
void lightenQt() {
    if (!envSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    if (!envSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

// This program's own file, for the session to start it again.
QString programPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? QFile::decodeName(QByteArray(buf, static_cast<int>(n))) : QString();
}

AutostartEntry sessionEntry(const RunOptions& o) {
    return autostartEntry(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")),
                          QString::fromLocal8Bit(qgetenv("HOME")), programPath(), o.configPath,
                          o.pluginPath);
}

int setAutostart(const RunOptions& o) {
    const AutostartEntry entry = sessionEntry(o);
    QString error;
    if (*o.autostart ? !enableAutostart(entry, &error) : !disableAutostart(entry, &error)) {
        say(QStringLiteral("barhost: ") + error);
        return 1;
    }
    QTextStream(stdout) << (*o.autostart
                                ? "barhost: the bar starts with the session (" + entry.path + ")"
                                : QStringLiteral("barhost: the bar no longer starts with "
                                                 "the session"))
                        << Qt::endl;
    return 0;
}

// A compositor that offers the layer shell docks the bar natively: the bar's
// own windows go to the Wayland driver (layer surfaces), its dialogs to Qt on
// the same compositor; so even where DISPLAY also opens (Xwayland), whose
// window manager may ignore a dock's type and strut. Elsewhere docking,
// placing itself and staying on top are X11's rules, which a Wayland session
// without the layer shell keeps for its X clients through Xwayland: the bar
// prefers it there. Without Xwayland (or with a DISPLAY that does not open) it
// is a Wayland window, which floats. --platform decides by hand; else the
// user's own QT_QPA_PLATFORM wins, except that Qt's Wayland platform chosen
// by hand still docks natively.
void choosePlatform(DisplayPlatform asked) {
    if (asked == DisplayPlatform::X11) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return;
    }
    if (asked == DisplayPlatform::Wayland) qputenv("QT_QPA_PLATFORM", "wayland");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("wayland")) return;
    if (!envSet("WAYLAND_DISPLAY")) return;
    if (pmx::waylandLayerShellOffered()) {
        if (platform.isEmpty()) qputenv("QT_QPA_PLATFORM", "wayland");
        pmx::selectDriver(pmx::DriverKind::Wayland);
        return;
    }
    if (platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", envSet("DISPLAY") && xDisplayOpens() ? "xcb" : "wayland");
}

// --counts-file: opened before anything is shown or saved, so that a path
// that cannot be written ends the start with nothing else done.
std::optional<int> openCounts(const QString& path, std::unique_ptr<CountsReport>* out) {
    if (path.isEmpty()) return std::nullopt;
    auto report = std::make_unique<CountsReport>();
    std::string reason;
    if (!report->open(QFile::encodeName(path).constData(), &reason)) {
        say(QStringLiteral("barhost: cannot write the counts file %1 (%2)")
                .arg(path, QString::fromLocal8Bit(reason.c_str())));
        return 2;
    }
    *out = std::move(report);
    return std::nullopt;
}

// --open: the bar that holds these settings' lock is asked; no bar, no window.
int askBar(const RunOptions& o) {
    const QString configPath = o.configPath.isEmpty() ? defaultConfigPath() : o.configPath;
    const pid_t holder = lockHolder(configPath);
    if (holder == 0) {
        say(QStringLiteral("barhost: no bar runs with %1").arg(configPath));
        return 1;
    }
    std::string reason;
    const auto answer = askRunningBar(lockPathFor(configPath).toStdString(),
                                      openRequestText(*o.open).toStdString(), &reason);
    if (!answer) {
        say(QStringLiteral("barhost: the bar on %1 (process %2) did not answer: %3")
                .arg(configPath)
                .arg(holder)
                .arg(QString::fromStdString(reason)));
        return 1;
    }
    if (*answer == "ok") return 0;
    say(QString::fromStdString(*answer));
    return 1;
}

// A bar on the screen hears `barhost --open`; without it, a request would go unheard.
void listenForOpen(BarWindow& bar, const InstanceLock& lock) {
    QString reason;
    if (!bar.listenForOpen(lock.lockPath(), &reason))
        say(QStringLiteral("barhost: cannot listen for --open requests (%1)").arg(reason));
}

int runBar(const RunOptions& o) {
    if (o.autostart) return setAutostart(o);
    if (o.open) return askBar(o);
    QString configPath = o.configPath.isEmpty() ? defaultConfigPath() : o.configPath;
    if (QString problem = configPathProblem(configPath); !problem.isEmpty()) {
        say(problem); // a folder or a device is nothing to read, copy or replace
        return 2;
    }
    // Before the lock: a wrong --plugin is a wrong command line, also beside a running bar.
    const QString pluginPath = o.pluginPath.isEmpty() ? defaultPluginPath() : o.pluginPath;
    PluginProbe plugin;
    if (QString problem = plugin.probe(pluginPath); !problem.isEmpty()) {
        say(problem);
        return 2;
    }
    Mode mode = chooseMode(o);
    if (auto status = settleMode(o, &mode)) return *status;
    std::unique_ptr<CountsReport> counts;
    if (auto status = openCounts(o.countsFile, &counts)) return *status;
    // A picture never writes the settings: it needs no lock.
    InstanceLock lock;
    if (mode != Mode::Image)
        if (auto status = takeLock(lock, configPath)) return *status;
    LoadedConfig loaded = loadConfig(configPath);
    for (const QString& w : loaded.warnings)
        say(w);
    if (mode == Mode::Image) return imageOnly(loaded.config, o.pluginPath);
    if (mode == Mode::Terminal) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (mode == Mode::Window) choosePlatform(o.platform);

    lightenQt();
    useTimeLocale(timeLocaleFromEnvironment());
    pmx::setProgramName("barhost");
    HAB hab = NULLHANDLE;
    {
        DisplayStartGuard guard; // should Qt still fail to open the display
        hab = WinInitialize(0);
    }
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    PluginClass cls;
    QString error;
    if (!loadPlugin(pluginPath, hab, &cls, &error)) {
        QTextStream(stderr) << error << Qt::endl; // it loaded, but gave no usable class
        WinTerminate(hab);
        return 2;
    }
    plugin.release(); // cls.hmod holds the module now
    int status = 0;
    {
        BarWindow bar(hab, cls, configPath, loaded.config);
        bar.setAutostartEntry(sessionEntry(o));
        if (mode == Mode::Window) bar.setIcon(appIcon(hab, cls));
        const bool created = bar.create(mode == Mode::Window);
        if (created) bar.process().reportCounts(std::move(counts));
        // Told on stderr already; a bar on the desktop also says it there.
        if (created && mode == Mode::Window) notifyRepairedSettings(configPath, loaded);
        if (!created) {
            QTextStream(stderr) << "barhost: cannot create the bar window" << Qt::endl;
            status = 1;
        } else if (!o.tickLog.isEmpty() && !bar.ticker()->logTicksTo(qPrintable(o.tickLog))) {
            QTextStream(stderr) << "barhost: cannot write the tick log " << o.tickLog << Qt::endl;
            status = 2;
        } else if (mode == Mode::Terminal) {
            status = runTerminalView(bar, hab);
        } else {
            listenForOpen(bar, lock);
            DisplayLossGuard guard(bar, configPath, displayName());
            QMSG qmsg{};
            while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
                WinDispatchMsg(hab, &qmsg);
        }
        bar.destroy(); // the clock windows go before the module that holds their code
    }
    DosFreeModule(cls.hmod);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return status;
}

// Qt warns on stderr when the runtime folder is not set and then uses this one
// anyway; setting it keeps error output to the one line that matters.
void settleRuntimeDir() {
    if (envSet("XDG_RUNTIME_DIR")) return;
    QByteArray dir = "/tmp/runtime-" + QByteArray::number(::getuid());
    ::mkdir(dir.constData(), 0700);
    struct stat st {};
    if (::stat(dir.constData(), &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
        qputenv("XDG_RUNTIME_DIR", dir);
}

} // namespace

int main(int argc, char** argv) {
    keepLargeBlocksReturnable();
    settleRuntimeDir();
    ParsedCommandLine parsed = parseCommandLine(arguments(argc, argv));
    if (auto* e = std::get_if<CommandLineError>(&parsed)) {
        QTextStream(stderr) << e->message << Qt::endl;
        return e->exitCode;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    switch (line.command) {
    case Command::Help:
    case Command::Version: QTextStream(stdout) << line.text; return 0;
    case Command::Snapshot:
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return runSnapshot(line.snapshot);
    case Command::Run: break;
    }
    return runBar(line.run);
}
