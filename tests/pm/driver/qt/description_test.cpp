// What a window says of itself beyond its pixels: to a screen reader through
// Qt's accessibility, and as a tooltip. Nothing is asked while no
// accessibility client listens.
#include "support/pm_session.h"

#include "pm/pmx_qt.h"
#include "support/qt_printers.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace pmtest;

namespace {

// Lives at file scope because Qt's update handler is a plain function pointer and cannot carry the
// fixture. It outlasts each test, so SetUp empties it.
std::vector<QAccessible::Event> events;

void recordEvent(QAccessibleEvent* e) {
    events.push_back(e->type());
}

// Only child_ is described here; parent_ stays plain, so that a test can compare the two or
// describe it late.
class Description : public PmTest {
  protected:
    void SetUp() override {
        PmTest::SetUp();
        WinRegisterClass(hab_, "Described", WinDefWindowProc, 0, 0);
        parent_ = WinCreateWindow(HWND_DESKTOP, "Described", "", WS_VISIBLE, 0, 0, 120, 80,
                                  NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        child_ = WinCreateWindow(parent_, "Described", "", WS_VISIBLE, 10, 20, 40, 30, NULLHANDLE,
                                 HWND_TOP, 2, nullptr, nullptr);
        pmx::WindowDescription d;
        d.role = QAccessible::StaticText;
        // The callback reads name_ at the time of the call, so a test can change the text without
        // describing the window again, and nameCalls_ shows whether anyone asked. It holds the
        // fixture's address, so the window must go before the fixture does.
        d.name = [this] {
            ++nameCalls_;
            return name_;
        };
        d.description = [] { return QStringLiteral("a test window"); };
        d.toolTip = [this] { return tip_; };
        ASSERT_TRUE(pmx::describeWindow(child_, std::move(d)));
        events.clear();
        // Installed last, after the windows are made and the child is described, so that events
        // from the setup itself are not recorded.
        QAccessible::installUpdateHandler(recordEvent);
    }
    void TearDown() override {
        // The handler comes out before the windows go, so that their end adds nothing to events.
        QAccessible::installUpdateHandler(nullptr);
        // Destroying the parent takes child_ with it, and so ends the use of the callbacks that
        // point into this fixture.
        WinDestroyWindow(parent_);
        PmTest::TearDown();
    }
    QAccessibleInterface* accessible() {
        return QAccessible::queryAccessibleInterface(pmx::windowWidget(child_));
    }

    HWND parent_ = NULLHANDLE, child_ = NULLHANDLE;
    QString name_ = QStringLiteral("Tuesday 7 May 2024, 09:41:37");
    QString tip_ = QStringLiteral("Asia/Tokyo (UTC+09:00)");
    int nameCalls_ = 0;
};

TEST_F(Description, ReadThroughQtsAccessibility) {
    QAccessibleInterface* a = accessible();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), "Tuesday 7 May 2024, 09:41:37");
    EXPECT_EQ(a->text(QAccessible::Description), "a test window");
    name_ = QStringLiteral("Tuesday 7 May 2024, 09:41:38");
    EXPECT_EQ(a->text(QAccessible::Name), "Tuesday 7 May 2024, 09:41:38"); // asked afresh
    // A window without a description keeps Qt's plain one.
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(pmx::windowWidget(parent_));
    ASSERT_NE(plain, nullptr);
    // Client is the role Qt gives a plain QWidget.
    EXPECT_EQ(plain->role(), QAccessible::Client);
}

// An interface that Qt made before the description came is replaced.
TEST_F(Description, AnEarlierInterfaceGivesWay) {
    // This query is the point of the test: it makes Qt create and keep an interface for the widget
    // before there is a description. Without it the later query would only show what a first one
    // gives.
    QAccessibleInterface* before =
        QAccessible::queryAccessibleInterface(pmx::windowWidget(parent_));
    ASSERT_NE(before, nullptr);
    pmx::WindowDescription d;
    d.role = QAccessible::Clock;
    d.name = [] { return QStringLiteral("late"); };
    ASSERT_TRUE(pmx::describeWindow(parent_, std::move(d)));
    QAccessibleInterface* after = QAccessible::queryAccessibleInterface(pmx::windowWidget(parent_));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->role(), QAccessible::Clock);
    EXPECT_EQ(after->text(QAccessible::Name), "late");
}

TEST_F(Description, NothingIsAskedWhileNoClientListens) {
    // A precondition: with an active client the name might rightly be asked for, and the zero
    // below would mean nothing.
    ASSERT_FALSE(QAccessible::isActive());
    for (int tick = 0; tick < 100; ++tick)
        pmx::windowNameMayHaveChanged(child_);
    EXPECT_EQ(nameCalls_, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(Description, ToolTipWhenThePointerRests) {
    QWidget* w = pmx::windowWidget(child_);
    // The event carries the position twice, in the widget and on the screen; both must name the
    // same point.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    tip_.clear(); // nothing to say: no tooltip
    QApplication::sendEvent(w, &help);
    EXPECT_FALSE(QToolTip::isVisible());
    tip_ = QStringLiteral("Asia/Tokyo (UTC+09:00)");
    // The same event is sent again; only tip_ has changed, so the text must be read at each
    // request and not kept from the first.
    QApplication::sendEvent(w, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Asia/Tokyo (UTC+09:00)");
}

TEST_F(Description, RefusedForAWindowThatIsNotThere) {
    EXPECT_FALSE(pmx::describeWindow(0x12345, pmx::WindowDescription{}));
    pmx::windowNameMayHaveChanged(0x12345); // harmless
    HWND gone = WinCreateWindow(parent_, "Described", "", 0, 0, 0, 5, 5, NULLHANDLE, HWND_TOP, 3,
                                nullptr, nullptr);
    pmx::WindowDescription d;
    d.name = [] { return QStringLiteral("x"); };
    // The window is described first, so that its handle is one for which a description was once
    // accepted; after the destroy both calls must cope with it.
    ASSERT_TRUE(pmx::describeWindow(gone, std::move(d)));
    WinDestroyWindow(gone);
    pmx::windowNameMayHaveChanged(gone);
    EXPECT_FALSE(pmx::describeWindow(gone, pmx::WindowDescription{}));
}

} // namespace
