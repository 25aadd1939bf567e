// Statics: text, alignment and mnemonic rendering; the group box's shape.
#include "control_fixture.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QRegion>

namespace ctltest {
namespace {

class StaticTest : public ControlsTest {};

TEST_F(StaticTest, TextFlagsBecomeLabelAlignment) {
    struct Case {
        // Each case carries the create style and what the label must show for it. The last case
        // adds DT_WORDBREAK to DT_LEFT and DT_BOTTOM, so it also shows that turning on wrapping
        // leaves the alignment alone.
        ULONG style;
        Qt::Alignment alignment;
        bool wrap;
    };
    const Case cases[] = {
        {SS_TEXT | DT_LEFT | DT_TOP, Qt::AlignLeft | Qt::AlignTop, false},
        {SS_TEXT | DT_CENTER | DT_VCENTER, Qt::AlignHCenter | Qt::AlignVCenter, false},
        {SS_TEXT | DT_RIGHT | DT_BOTTOM, Qt::AlignRight | Qt::AlignBottom, false},
        {SS_TEXT | DT_LEFT | DT_BOTTOM | DT_WORDBREAK, Qt::AlignLeft | Qt::AlignBottom, true},
    };
    ULONG id = 100;
    for (const Case& c : cases) {
        // The id is raised before use, so the four statics get ids 101 to 104 and none repeats
        // while the earlier ones still exist.
        HWND h = create(WC_STATIC, "Background", c.style, ++id);
        QLabel* label = widget<QLabel>(h);
        ASSERT_NE(label, nullptr) << c.style;
        EXPECT_EQ(label->alignment(), c.alignment) << c.style;
        EXPECT_EQ(label->wordWrap(), c.wrap) << c.style;
        EXPECT_EQ(label->text(), QString("Background"));
    }
}

TEST_F(StaticTest, MnemonicIsUnderlinedOnlyWithDtMnemonic) {
    HWND marked = create(WC_STATIC, "~Size <%>", SS_TEXT | DT_MNEMONIC, 1);
    HWND plain = create(WC_STATIC, "~Size", SS_TEXT, 2);
    // The tilde disappears and the letter after it is underlined. That needs markup, so the label
    // is rich text and the angle brackets of the caller's own text must be escaped, or Qt would
    // read them as a tag.
    EXPECT_EQ(widget<QLabel>(marked)->text(), QString("<u>S</u>ize &lt;%&gt;"));
    EXPECT_EQ(widget<QLabel>(marked)->textFormat(), Qt::RichText);
    EXPECT_EQ(widget<QLabel>(plain)->text(), QString("~Size"));
    EXPECT_EQ(widget<QLabel>(plain)->textFormat(), Qt::PlainText);
    // A lower case s finds the mnemonic S, so the match ignores case. The plain static holds the
    // same tilde but lacks DT_MNEMONIC, so it must answer FALSE.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(marked, WM_MATCHMNEMONIC, MPFROMCHAR('s'), 0)), TRUE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(plain, WM_MATCHMNEMONIC, MPFROMCHAR('s'), 0)), FALSE);
}

TEST_F(StaticTest, SetWindowTextShowsAndQueriesTheNewText) {
    HWND h = create(WC_STATIC, "old", SS_TEXT, 3);
    ASSERT_TRUE(WinSetWindowText(h, "Foreground"));
    EXPECT_EQ(widget<QLabel>(h)->text(), QString("Foreground"));
    char buf[32] = {};
    // The returned length leaves out the terminating zero: "Foreground" has 10 characters.
    EXPECT_EQ(WinQueryWindowText(h, sizeof buf, buf), 10);
    EXPECT_STREQ(buf, "Foreground");
}

TEST_F(StaticTest, GroupBoxShowsOnlyItsFrameAndTitleAndLetsTheMouseThrough) {
    HWND h = create(WC_STATIC, "Color", WS_GROUP | SS_GROUPBOX, 1010, nullptr, 5, 5, 200, 80);
    QWidget* window = pmx::windowWidget(h);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The mask is in the widget's own pixels with y growing downwards. For a box of 200 by 80 the
    // last column is 199 and the last row 79, which is why the bottom line is looked for at y 79.
    QRegion shown = window->mask();
    EXPECT_FALSE(shown.contains(QPoint(100, 40))) << "the inside belongs to the siblings below";
    EXPECT_TRUE(shown.contains(QPoint(100, 79))) << "bottom line";
    EXPECT_TRUE(shown.contains(QPoint(0, 40))) << "left line";
    EXPECT_TRUE(shown.contains(QPoint(12, 3))) << "title";
    EXPECT_FALSE(shown.contains(QPoint(190, 2))) << "above the frame, right of the title";
}

TEST_F(StaticTest, GroupBoxKeepsItsShapeWhenResized) {
    HWND h = create(WC_STATIC, "Type", WS_GROUP | SS_GROUPBOX, 1050, nullptr, 5, 5, 200, 80);
    ASSERT_TRUE(WinSetWindowPos(h, NULLHANDLE, 5, 5, 300, 120, SWP_SIZE));
    // The mask must be rebuilt for the new size. At 300 by 120 the right line is at x 299 and the
    // bottom line at y 119, both outside the former 200 by 80 shape, so a stale mask would fail
    // here.
    QRegion shown = pmx::windowWidget(h)->mask();
    EXPECT_FALSE(shown.contains(QPoint(150, 60)));
    EXPECT_TRUE(shown.contains(QPoint(299, 60))) << "right line";
    EXPECT_TRUE(shown.contains(QPoint(150, 119))) << "bottom line";
}

TEST_F(StaticTest, StaticsDoNotNotify) {
    HWND h = create(WC_STATIC, "Scale", WS_GROUP | SS_GROUPBOX, 1020);
    WinSetWindowText(h, "x");
    WinEnableWindow(h, FALSE);
    EXPECT_EQ(notes(), std::vector<Note>{});
}

} // namespace
} // namespace ctltest
