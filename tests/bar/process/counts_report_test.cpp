// The counts line a soak test reads from a running bar: its exact words, one
// whole line per answer, appended, and the system's reason when the file
// cannot be opened.
#include "counts_report.h"
#include "pm/pmx_handle_counts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace barhost;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison.
std::string wholeFile(const QString& path) {
    std::ifstream in(path.toStdString());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CountsReport, LineNamesEveryCount) {
    pmx::HandleCounts c;
    // Six different values, so two counts swapped in the line would fail the comparison.
    c.windows = 7;
    c.presentationSpaces = 2;
    c.memoryObjects = 3;
    c.modules = 1;
    c.timers = 4;
    c.queuedMessages = 5;
    EXPECT_EQ(countsLine(12, c), "counts 12 windows 7 ps 2 memory 3 modules 1 timers 4 queued 5\n");
}

TEST(CountsReport, EachAnswerIsAppendedWithTheNextNumber) {
    QTemporaryDir dir;
    const QString path = dir.filePath("counts");
    {
        // The inner block closes this stream, which flushes the earlier text to the file before
        // the report opens the same path.
        std::ofstream earlier(path.toStdString());
        earlier << "from before\n";
    }
    CountsReport report;
    std::string reason;
    ASSERT_TRUE(report.open(path.toLocal8Bit().constData(), &reason)) << reason;
    pmx::HandleCounts c;
    c.windows = 3;
    ASSERT_TRUE(report.write(c));
    c.windows = 2;
    c.timers = 1;
    ASSERT_TRUE(report.write(c));
    // The report is still open here, so both lines must have reached the file by the time write
    // returned.
    EXPECT_EQ(wholeFile(path), "from before\n"
                               "counts 1 windows 3 ps 0 memory 0 modules 0 timers 0 queued 0\n"
                               "counts 2 windows 2 ps 0 memory 0 modules 0 timers 1 queued 0\n");
}

TEST(CountsReport, AFileThatCannotBeOpenedGivesTheReason) {
    QTemporaryDir dir;
    CountsReport report;
    std::string reason;
    // The parent folders do not exist in the fresh directory, so the file cannot be created.
    EXPECT_FALSE(report.open(dir.filePath("no/such/folder").toLocal8Bit().constData(), &reason));
    EXPECT_EQ(reason, "No such file or directory");
    // After a failed open, write must report failure too.
    EXPECT_FALSE(report.write(pmx::HandleCounts{}));
}

} // namespace
