/*
 * Checks that a file notice tells whether anything happened around a watched path since it was
 * last asked. Each test works in a fresh temporary folder where a link named localtime points to a
 * zone file, as a system's time zone setting does. The usual course is to watch the link, see that
 * nothing is reported yet, make a change and ask again. Asking uses up the report, except where
 * the folder can't be watched, when the answer stays true.
 */
#include "dos/file_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

class FileNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/pm-notice-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        file_ = dir_ / "localtime";
        target_ = dir_ / "zone-a";
        std::ofstream(target_) << "a";
        std::ofstream(dir_ / "zone-b") << "b";
        fs::create_symlink(target_, file_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_, file_, target_;
};

TEST_F(FileNoticeTest, SilentWhileNothingChanges) {
    pm::FileNotice notice;
    notice.watch(file_.string());
    EXPECT_FALSE(notice.changed());
    std::ofstream(dir_ / "elsewhere") << "x"; // the folder is watched: anything in it counts
    EXPECT_TRUE(notice.changed());
    EXPECT_FALSE(notice.changed()); // told once
}

// Each way the desktop, an administrator or a package changes the zone.
TEST_F(FileNoticeTest, EveryKindOfChangeIsToldAtTheNextLook) {
    struct Case {
        const char* what;
        void (*change)(const fs::path& dir);
    };
    const Case cases[] = {
        {"ln -sf to another zone",
         [](const fs::path& d) {
             fs::remove(d / "localtime");
             fs::create_symlink(d / "zone-b", d / "localtime");
         }},
        {"a new link renamed over it",
         [](const fs::path& d) {
             // Renaming puts the new link over the old one in a single step, so the watched name
             // is never missing, unlike in the case above.
             fs::create_symlink(d / "zone-b", d / "new");
             fs::rename(d / "new", d / "localtime");
         }},
        {"the zone file rewritten", [](const fs::path& d) { std::ofstream(d / "zone-a") << "A"; }},
        {"the link removed", [](const fs::path& d) { fs::remove(d / "localtime"); }},
    };
    for (const Case& c : cases) {
        // Every change leaves the folder altered, so each case rebuilds it and starts from a link
        // to zone-a. This also replaces the folder made before the test body, which would
        // otherwise stay behind once dir_ names a new one.
        TearDown();
        SetUp();
        pm::FileNotice notice;
        notice.watch(file_.string());
        ASSERT_FALSE(notice.changed()) << c.what;
        c.change(dir_);
        EXPECT_TRUE(notice.changed()) << c.what;
    }
}

TEST_F(FileNoticeTest, AFileNotThereYetIsToldWhenItComes) {
    // The link is removed before watching starts, so the removal itself must not be reported; only
    // its later arrival counts.
    fs::remove(file_);
    pm::FileNotice notice;
    notice.watch(file_.string());
    EXPECT_FALSE(notice.changed());
    fs::create_symlink(target_, file_);
    EXPECT_TRUE(notice.changed());
}

// With nothing to watch the caller must look for itself, every time.
TEST_F(FileNoticeTest, AFolderThatIsNotThereMeansLookEveryTime) {
    pm::FileNotice notice;
    notice.watch((dir_ / "no-such-folder" / "localtime").string());
    EXPECT_TRUE(notice.changed());
    EXPECT_TRUE(notice.changed());
    notice.watch("");
    EXPECT_TRUE(notice.changed());
}

} // namespace
