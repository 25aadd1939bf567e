// The words of the notice of a repaired settings file, and no attempt at a
// bus where the session names none.
#include "settings_notice.h"

#include "support/qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace barhost;

namespace {

LoadedConfig repaired(const QString& path) {
    LoadedConfig l;
    l.warnings << "barhost: " + path +
                      ": line 3: '[clock2' has no ']': the keys after it are "
                      "ignored up to the next section"
               << "barhost: " + path +
                      ": key 'clock1/width': bad value 'x' (want 1..16384), "
                      "using the default"
               << "barhost: " + path + ": kept as " + path + ".bad";
    l.keptAs = path + ".bad";
    return l;
}

TEST(SettingsNotice, NamesTheFileItsFirstProblemAndTheCopy) {
    const SettingsNotice n = repairedSettingsNotice("/h/barhost.conf", repaired("/h/barhost.conf"));
    EXPECT_EQ(n.summary, "BarHost repaired its settings");
    EXPECT_EQ(n.body, "/h/barhost.conf: line 3: '[clock2' has no ']': the keys after it are "
                      "ignored up to the next section\n"
                      "The file as it was is kept as /h/barhost.conf.bad.");
}

TEST(SettingsNotice, SaysWhenNoCopyCouldBeKept) {
    LoadedConfig l = repaired("/h/b.conf");
    l.keptAs.clear();
    EXPECT_EQ(repairedSettingsNotice("/h/b.conf", l).body.section('\n', 1),
              "No copy of the file as it was could be kept.");
}

// No bus named in the environment and none in the runtime folder: nothing is
// tried (the bus library would start a bus of its own), stderr alone tells.
TEST(SettingsNotice, NoSessionBusNoNotice) {
    QTemporaryDir runtime;
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EXPECT_FALSE(notifyRepairedSettings("/h/b.conf", repaired("/h/b.conf")));
    EXPECT_FALSE(notifyRepairedSettings("/h/b.conf", LoadedConfig{}));
    if (!address.isNull()) qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    if (!folder.isNull())
        qputenv("XDG_RUNTIME_DIR", folder);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
