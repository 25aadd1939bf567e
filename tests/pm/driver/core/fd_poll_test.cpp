// The set of watched fds kept in the kernel between waits: what it reports,
// and that it follows a change of the fds behind the numbers.
#include "driver/fd_poll.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
    void fill() const { ASSERT_EQ(::write(write, "x", 1), 1); }
};

TEST(FdPollSet, OnlyTheReadableFdsAreReported) {
    pm::FdPollSet set;
    Pipe a, b, c;
    b.fill();
    std::vector<int> ready;
    EXPECT_EQ(set.wait(std::vector<int>{a.read, b.read, c.read}, 1000, ready), 1);
    EXPECT_EQ(ready, std::vector<int>{b.read});
}

TEST(FdPollSet, NothingReadableWaitsOutTheTimeout) {
    pm::FdPollSet set;
    Pipe a;
    std::vector<int> ready{42};
    EXPECT_EQ(set.wait(std::vector<int>{a.read}, 20, ready), 0);
    EXPECT_TRUE(ready.empty());
}

TEST(FdPollSet, TheSetFollowsTheFdsFromOneWaitToTheNext) {
    pm::FdPollSet set;
    Pipe a, b;
    std::vector<int> ready;
    EXPECT_EQ(set.wait(std::vector<int>{a.read}, 0, ready), 0);
    b.fill();
    EXPECT_EQ(set.wait(std::vector<int>{a.read, b.read}, 1000, ready), 1);
    EXPECT_EQ(ready, std::vector<int>{b.read});
    EXPECT_EQ(set.wait(std::vector<int>{a.read}, 0, ready), 0) << "b is no longer waited on";
}

// A watch given up and taken again on the same number, now another file's.
TEST(FdPollSet, ANumberThatStandsForAnotherFileIsWaitedOnAfterTheChange) {
    pm::FdPollSet set;
    Pipe a, b;
    const int number = a.read;
    std::vector<int> ready;
    EXPECT_EQ(set.wait(std::vector<int>{number}, 0, ready), 0);
    ASSERT_EQ(::dup2(b.read, number), number); // closes a's read end
    set.changed();
    b.fill();
    EXPECT_EQ(set.wait(std::vector<int>{number}, 1000, ready), 1);
    EXPECT_EQ(ready, std::vector<int>{number});
}

// The kernel keeps no set of regular files: they are polled, and poll()
// calls a regular file readable at once.
TEST(FdPollSet, ARegularFileIsPolledAndReadable) {
    pm::FdPollSet set;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    Pipe a;
    std::vector<int> ready;
    EXPECT_EQ(set.wait(std::vector<int>{a.read, ::fileno(file)}, 1000, ready), 1);
    EXPECT_EQ(ready, std::vector<int>{::fileno(file)});
    std::fclose(file);
}

TEST(FdPollSet, AClosedFdCountsAsReadableSoItsOwnerHearsOfIt) {
    pm::FdPollSet set;
    Pipe other;
    std::vector<int> ready;
    set.wait(std::vector<int>{other.read}, 0, ready); // the set's own fd is made first
    int closed = -1;
    {
        Pipe gone;
        closed = gone.read;
    }
    EXPECT_EQ(set.wait(std::vector<int>{closed}, 1000, ready), 1);
    EXPECT_EQ(ready, std::vector<int>{closed});
}

TEST(FdPollSet, AHungUpPipeCountsAsReadable) {
    pm::FdPollSet set;
    Pipe a;
    ::close(a.write);
    a.write = -1;
    std::vector<int> ready;
    EXPECT_EQ(set.wait(std::vector<int>{a.read}, 1000, ready), 1);
    EXPECT_EQ(ready, std::vector<int>{a.read});
}

} // namespace
