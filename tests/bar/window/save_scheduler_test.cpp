// The settings written a quarter second after a change: nothing before the
// time is up, once for a burst of changes, nothing when the settings stayed
// as they were, at once when no timer can be had. The timer is the test's
// own: it fires when the test says so.
#include "config_file.h"
#include "save_scheduler.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace barhost;

namespace {

QByteArray fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

BarConfig placedAt(LONG x, LONG y) {
    BarConfig c;
    c.hasPosition = true;
    c.x = x;
    c.y = y;
    return c;
}

class SaveSchedulerTest : public ::testing::Test {
  protected:
    SaveScheduler make(bool timerStarts = true) {
        SaveTimer timer{[this, timerStarts](ULONG ms) {
                            started_.push_back(ms);
                            return timerStarts;
                        },
                        [this] { ++stopped_; }};
        return SaveScheduler(
            path_, [this] { return now_; }, std::move(timer), [this] { ++settled_; });
    }
    bool written() const { return QFile::exists(path_); }

    QTemporaryDir dir_;
    QString path_ = dir_.filePath("barhost.conf");
    BarConfig now_ = placedAt(120, 45);
    std::vector<ULONG> started_;
    int stopped_ = 0;
    int settled_ = 0;
};

TEST_F(SaveSchedulerTest, AChangeIsWrittenWhenItsQuarterSecondIsUp) {
    SaveScheduler saves = make();
    saves.changed();
    EXPECT_EQ(started_, std::vector<ULONG>{250});
    EXPECT_TRUE(saves.pending());
    EXPECT_FALSE(written());

    saves.settle();
    EXPECT_FALSE(saves.pending());
    EXPECT_EQ(settled_, 1);
    ASSERT_TRUE(written());
    EXPECT_TRUE(fileText(path_).contains("\nx=120\ny=45\n"));
    EXPECT_EQ(loadConfig(path_).config, placedAt(120, 45));
}

TEST_F(SaveSchedulerTest, ABurstOfChangesWaitsOnceAndWritesTheLast) {
    SaveScheduler saves = make();
    saves.changed();
    now_ = placedAt(130, 45);
    saves.changed();
    now_ = placedAt(140, 50);
    saves.changed();
    EXPECT_EQ(started_.size(), 1u);
    EXPECT_FALSE(written());

    saves.settle();
    EXPECT_EQ(loadConfig(path_).config, placedAt(140, 50));
    // The next change waits its own quarter second.
    saves.changed();
    EXPECT_EQ(started_, (std::vector<ULONG>{250, 250}));
}

TEST_F(SaveSchedulerTest, SettingsAsTheyWereAreNotWrittenAgain) {
    SaveScheduler saves = make();
    saves.changed();
    saves.settle();
    ASSERT_TRUE(QFile::remove(path_));

    saves.changed();
    saves.settle();
    EXPECT_FALSE(written());
    EXPECT_EQ(settled_, 2); // told all the same: the ticker's targets are read again

    now_.alwaysOnTop = true;
    saves.changed();
    saves.settle();
    ASSERT_TRUE(written());
    EXPECT_TRUE(fileText(path_).contains("alwaysOnTop=true\n"));
}

TEST_F(SaveSchedulerTest, WithoutATimerTheChangeIsWrittenAtOnce) {
    SaveScheduler saves = make(false);
    saves.changed();
    EXPECT_EQ(started_, std::vector<ULONG>{250});
    EXPECT_FALSE(saves.pending());
    EXPECT_EQ(settled_, 1);
    EXPECT_EQ(stopped_, 0);
    EXPECT_EQ(loadConfig(path_).config, placedAt(120, 45));
}

TEST_F(SaveSchedulerTest, CancelStopsTheWaitWithoutWriting) {
    SaveScheduler saves = make();
    saves.changed();
    saves.cancel();
    EXPECT_EQ(stopped_, 1);
    EXPECT_FALSE(saves.pending());
    EXPECT_FALSE(written());
    saves.cancel(); // no timer runs now: none to stop
    EXPECT_EQ(stopped_, 1);
    EXPECT_EQ(settled_, 0);
}

TEST_F(SaveSchedulerTest, SettlingStopsTheTimer) {
    SaveScheduler saves = make();
    saves.changed();
    saves.settle();
    EXPECT_EQ(stopped_, 1);
}

TEST_F(SaveSchedulerTest, SaveWritesWhatWasWrittenBefore) {
    SaveScheduler saves = make();
    ASSERT_TRUE(saves.saveIfChanged());
    ASSERT_TRUE(QFile::remove(path_));
    ASSERT_TRUE(saves.saveIfChanged());
    EXPECT_FALSE(written());

    ASSERT_TRUE(saves.save()); // a file taken away while the bar ran comes back
    EXPECT_EQ(loadConfig(path_).config, placedAt(120, 45));
}

TEST_F(SaveSchedulerTest, AFailedWriteIsTriedAgain) {
    // A folder where a file is: not even root can write below it.
    const QString blocker = dir_.filePath("blocker");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    path_ = blocker + "/barhost.conf";
    SaveScheduler saves = make();
    EXPECT_FALSE(saves.saveIfChanged());

    ASSERT_TRUE(QFile::remove(blocker));
    EXPECT_TRUE(saves.saveIfChanged()); // unchanged, but never written
    EXPECT_EQ(loadConfig(path_).config, placedAt(120, 45));
}

} // namespace
