/*
 * Tests a lock that lets one process at a time own a config file. The holder takes it in the test
 * process, and a forked child then tries the same path and reports what it found through its exit
 * code. The lock lives beside the config as a ".lock" file holding the owner's pid, and it is
 * given up when the object goes out of scope. Failures are checked by their reason text as well as
 * by their outcome.
 */
#include "instance_lock.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace barhost;

namespace barhost {
void PrintTo(InstanceLock::Outcome o, std::ostream* os) {
    // Indexed by the enumerator's value, so the order must match Outcome's: Taken 0, Busy 1,
    // Failed 2.
    static const char* const names[] = {"Taken", "Busy", "Failed"};
    *os << names[static_cast<int>(o)];
}
} // namespace barhost

namespace {

// What a second process finds: 1 busy and held by us, 2 taken, 3 anything else.
int triedFromAnotherProcess(const QString& config) {
    // Read before the fork, since getpid() in the child would give the child's own pid and the
    // holder comparison would never match.
    pid_t parent = ::getpid();
    pid_t child = ::fork();
    if (child == 0) {
        InstanceLock lock;
        InstanceLock::Outcome o = lock.take(config);
        ::_exit(o == InstanceLock::Outcome::Busy && lock.holder() == parent ? 1
                : o == InstanceLock::Outcome::Taken                         ? 2
                                                                            : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status; -1 then matches none of the codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLock, HeldUntilReleasedAndNamesItsHolder) {
    QTemporaryDir dir;
    const QString config = dir.filePath("sub/barhost.conf"); // the folder is made
    {
        InstanceLock lock;
        ASSERT_EQ(lock.take(config), InstanceLock::Outcome::Taken) << lock.reason().toStdString();
        EXPECT_EQ(lock.lockPath(), config + ".lock");
        QFile f(config + ".lock");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray::number(::getpid()) + "\n");
        EXPECT_EQ(triedFromAnotherProcess(config), 1);
        EXPECT_EQ(triedFromAnotherProcess(dir.filePath("sub/other.conf")), 2);
    }
    EXPECT_EQ(triedFromAnotherProcess(config), 2) << "released with the object";
}

TEST(InstanceLock, FailsWithAReasonWhenNoLockCanBeMade) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    InstanceLock lock;
    // "blocker" is a regular file, so no folder can be made at that path.
    EXPECT_EQ(lock.take(dir.filePath("blocker/barhost.conf")), InstanceLock::Outcome::Failed);
    EXPECT_EQ(lock.reason(), dir.filePath("blocker") + ": cannot create the folder");
    // A link planted where the lock goes is not followed.
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath("b.conf.lock")));
    EXPECT_EQ(lock.take(dir.filePath("b.conf")), InstanceLock::Outcome::Failed);
    EXPECT_EQ(lock.reason(), dir.filePath("b.conf.lock") + ": Too many levels of symbolic links");
    // Had the link been followed, creating the lock would have made its target.
    EXPECT_FALSE(QFile::exists(dir.filePath("elsewhere")));
}

} // namespace
