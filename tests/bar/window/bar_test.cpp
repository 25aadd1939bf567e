// The bar in this process, offscreen, with the real plug-in: when a change
// reaches the settings file, and what a close from the window manager does.
#include "bar_window.h"
#include "config_file.h"
#include "plugin_module.h"

#include "pm/bsedos.h"
#include "pm/pmwin.h"
#include "pm/pmx_qt.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace barhost;

namespace {

using Clock = std::chrono::steady_clock;

class BarTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        QString error;
        ASSERT_TRUE(loadPlugin(SEGCLOCK_PATH, hab_, &plugin_, &error)) << error.toStdString();
    }
    static void TearDownTestSuite() {
        DosFreeModule(plugin_.hmod);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

    // Runs the bar's messages until `done` holds or WM_QUIT comes (then
    // quit_ is set), for at most `limitMs`. A queue timer keeps the loop
    // turning so that `done` is asked at least every 10 ms.
    void runUntil(const std::function<bool()>& done, int limitMs) {
        const ULONG timer = WinStartTimer(hab_, NULLHANDLE, 0, 10);
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        QMSG qmsg{};
        while (!done() && Clock::now() < end) {
            if (!WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0)) {
                quit_ = true;
                break;
            }
            WinDispatchMsg(hab_, &qmsg);
        }
        WinStopTimer(hab_, NULLHANDLE, timer);
    }

    QByteArray fileText() const {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static HAB hab_;
    static HMQ hmq_;
    static PluginClass plugin_;
    QTemporaryDir dir_;
    QString path_ = dir_.filePath("barhost.conf");
    bool quit_ = false;
};

HAB BarTest::hab_ = NULLHANDLE;
HMQ BarTest::hmq_ = NULLHANDLE;
PluginClass BarTest::plugin_;

// The README promises a save within a second of any change.
TEST_F(BarTest, AChangeIsSavedWithinASecond) {
    BarWindow bar(hab_, plugin_, path_, BarConfig{});
    ASSERT_TRUE(bar.create(false));
    auto start = Clock::now();
    runUntil([&] { return fileText().contains("displayType=1"); }, 5000);
    auto firstSave = Clock::now() - start;
    EXPECT_LT(firstSave, std::chrono::seconds(1)) << "the plug-in's defaults for the new clock";
    for (DockEdge edge : {DockEdge::Top, DockEdge::Left}) {
        const QByteArray line = "edge=" + dockEdgeName(edge).toLatin1();
        bar.setEdge(edge);
        start = Clock::now();
        runUntil([&] { return fileText().contains(line); }, 5000);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << line.constData();
    }
    EXPECT_FALSE(quit_);
    bar.destroy();
}

// The window manager may put a floating bar elsewhere than the bar asked (keep
// more of it on the screen, move it when it grew past an edge), or move it
// itself; here its widget is moved as the window system would. The file keeps
// the place shown. A docked bar keeps no place, whatever moves it.
TEST_F(BarTest, ThePlaceTheWindowSystemGaveIsThePlaceKept) {
    BarConfig floating;
    floating.hasPosition = true;
    floating.x = 100;
    floating.y = 200;
    BarWindow bar(hab_, plugin_, path_, floating);
    ASSERT_TRUE(bar.create(true));
    runUntil([&] { return fileText().contains("\nx=100\ny=200\n"); }, 5000);
    ASSERT_TRUE(fileText().contains("\nx=100\ny=200\n")) << fileText().constData();
    QWidget* window = pmx::windowWidget(bar.hwnd());
    const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const QByteArray shown = "\nx=640\ny=" + QByteArray::number(screenCy - 30 - window->height());
    window->move(640, 30);
    runUntil([&] { return fileText().contains(shown); }, 5000);
    EXPECT_TRUE(fileText().contains(shown)) << fileText().constData();
    bar.destroy();

    BarWindow docked(hab_, plugin_, path_, BarConfig{});
    ASSERT_TRUE(docked.create(true));
    docked.setEdge(DockEdge::Top);
    runUntil([&] { return fileText().contains("edge=top"); }, 5000);
    pmx::windowWidget(docked.hwnd())->move(50, 300);
    runUntil([] { return false; }, 600);
    EXPECT_FALSE(fileText().contains("\nx=")) << fileText().constData();
    EXPECT_FALSE(quit_);
    docked.destroy();
}

// WM_DELETE_WINDOW reaches a Qt window as a close event: the bar does not
// vanish from the screen while its process runs on; it saves and ends as
// "Exit BarHost" does.
TEST_F(BarTest, ACloseFromTheWindowManagerEndsTheBar) {
    BarWindow bar(hab_, plugin_, path_, BarConfig{});
    ASSERT_TRUE(bar.create(true));
    QWidget* window = pmx::windowWidget(bar.hwnd());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->close()) << "refused: the bar ends in its own time";
    EXPECT_TRUE(window->isVisible());
    runUntil([] { return false; }, 5000);
    EXPECT_TRUE(quit_) << "the bar's loop ended";
    EXPECT_TRUE(fileText().contains("displayType=1")) << fileText().constData();
    bar.destroy();
}

// The end writes the file even when nothing changed: one taken away while
// the bar ran comes back as it was.
TEST_F(BarTest, AFileTakenAwayComesBackAtTheEnd) {
    BarWindow bar(hab_, plugin_, path_, BarConfig{});
    ASSERT_TRUE(bar.create(true));
    runUntil([&] { return fileText().contains("displayType=1"); }, 5000);
    const QByteArray saved = fileText();
    ASSERT_TRUE(QFile::remove(path_));
    pmx::windowWidget(bar.hwnd())->close();
    runUntil([] { return false; }, 5000);
    EXPECT_TRUE(quit_);
    EXPECT_EQ(fileText(), saved);
    bar.destroy();
}

} // namespace
