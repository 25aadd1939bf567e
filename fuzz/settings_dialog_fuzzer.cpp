// The settings dialog, made from the module's template under the offscreen
// platform, driven by a sequence of user actions read from the input. After
// every action: the block's settings are the ones before it or values the
// dialog may write, nothing outside the settings moved, one UM_REDRAW reached
// the clock for every WM_CONTROL (and one for every Restore), and a Restore
// gives back exactly the words of the opening.
#include "clock_contract/clock_block.h"
#include "clock_contract/host_commands.h"
#include "clock_ids.h"
#include "color_choices.h"
#include "fuzz_input.h"
#include "pm/pmx_driver.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_qt.h"
#include "pm_setup.h"
#include "settings_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

#include <cstring>

namespace {

constexpr char kClockClass[] = "FuzzClockStandIn";
constexpr std::size_t kMaxActions = 24;

int g_redraws = 0;  // UM_REDRAW that reached the stand-in clock window
int g_controls = 0; // WM_CONTROL that reached the dialog
int g_restores = 0; // DID_RESTORE commands that reached the dialog

// Stands where the real clock window would be and only counts the redraw requests that settle()
// compares with the dialog's messages.
MRESULT EXPENTRY ClockStandIn(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == UM_REDRAW) ++g_redraws;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Counts before passing the message on, so each one is included whatever SettingsDlgProc does with
// it. The command id is in the low 16 bits of mp1.
MRESULT EXPENTRY CountingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL) ++g_controls;
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == DID_RESTORE) ++g_restores;
    return SettingsDlgProc(hwnd, msg, mp1, mp2);
}

struct Session {
    HAB hab;
    HMODULE module;
    HWND clock;
};

const Session& session() {
    static Session s = [] {
        Session r{};
        r.hab = fuzz::session(pmx::DriverKind::Qt);
        char reason[256] = {};
        if (DosLoadModule(reason, sizeof reason, SEGCLOCK_MODULE_PATH, &r.module) != NO_ERROR)
            fuzz::fail(reason);
        WinRegisterClass(r.hab, kClockClass, ClockStandIn, 0, 0);
        r.clock = WinCreateWindow(HWND_DESKTOP, kClockClass, "", 0, 0, 0, 100, 30, NULLHANDLE,
                                  HWND_TOP, 1, nullptr, nullptr);
        return r;
    }();
    return s;
}

// Finds the Qt widget behind a dialog control: the control's own widget if it has the wanted type,
// otherwise a descendant of that type. It returns null if there is none, and the callers then skip
// the action.
template <class W> W* widgetOf(HWND dlg, ULONG id) {
    QWidget* w = pmx::windowWidget(WinWindowFromID(dlg, id));
    if (w == nullptr) return nullptr;
    if (auto* self = qobject_cast<W*>(w)) return self;
    return w->findChild<W*>();
}

bool isColor(LONG v) {
    for (const auto& row : ColorTable)
        if (row.value == v) return true;
    return false;
}

// Tells whether the opening settings are ones the dialog can show as they are. Only then do go()
// and settle() demand identical bytes; from other settings the dialog may legitimately move a word
// into range. The appearance word has no part in this.
bool inRange(const ClockSettings& s) {
    return s.displayType >= 1 && s.displayType <= 3 && isColor(s.backColor) &&
           isColor(s.foreColor) && s.scalePercent >= 1 && s.scalePercent <= 100 && s.hAlign >= 1 &&
           s.hAlign <= 3 && s.vAlign >= 1 && s.vAlign <= 3;
}

// A word either kept or changed to a value the dialog writes.
void checkWords(const ClockSettings& before, const ClockSettings& after,
                const ClockSettings& opening) {
    // Takes the value before, after and at opening. With 9 before and at opening, displayType may
    // stay 9 or become 2, but 7 fails. The opening value is allowed because Restore can bring back
    // a word that is out of range.
    auto ok = [](LONG b, LONG a, LONG o, bool writable) { return a == b || a == o || writable; };
    fuzz::check(ok(before.displayType, after.displayType, opening.displayType,
                   after.displayType >= 1 && after.displayType <= 3),
                "displayType outside what the dialog writes");
    fuzz::check(ok(before.backColor, after.backColor, opening.backColor, isColor(after.backColor)),
                "backColor outside the colour table");
    fuzz::check(ok(before.foreColor, after.foreColor, opening.foreColor, isColor(after.foreColor)),
                "foreColor outside the colour table");
    fuzz::check(ok(before.scalePercent, after.scalePercent, opening.scalePercent,
                   after.scalePercent >= 1 && after.scalePercent <= 100),
                "scalePercent outside 1..100");
    fuzz::check(
        ok(before.hAlign, after.hAlign, opening.hAlign, after.hAlign >= 1 && after.hAlign <= 3),
        "hAlign outside 1..3");
    fuzz::check(
        ok(before.vAlign, after.vAlign, opening.vAlign, after.vAlign >= 1 && after.vAlign <= 3),
        "vAlign outside 1..3");
    // The low six bits may change freely; the rest must match either the previous or the opening
    // word as a whole. From 0x41, a change to 0x43 passes, while 0x81 fails unless the opening
    // word had the same high bits.
    const ULONG high = ~0x3Fu;
    fuzz::check((before.appearance & high) == (after.appearance & high) ||
                    (opening.appearance & high) == (after.appearance & high),
                "appearance bits above 0x20 changed");
}

// One dialog from opening to destruction, working on a block this object owns. The dialog is given
// the block's address, so the object must outlive it.
class Run {
  public:
    explicit Run(fuzz::Input& in) : in_(in) {
        // The settings are raw input, so any word may start far out of range.
        block_.settings = in.take<ClockSettings>();
        // Neighbouring bytes differ (0x5A, 0x5B, 0x58 and so on), so a stray fill or a shifted
        // copy shows up in the comparison.
        for (std::size_t i = 0; i < HOST_AREA_SIZE; ++i)
            block_.hostArea[i] = static_cast<BYTE>(0x5A ^ i);
        block_.hwndMenu = 0x1234;
        block_.hwndClock = session().clock;
        opening_ = block_.settings;
        // Copied only once every field is set, as settle() measures the host area and the handles
        // against it.
        std::memcpy(&pristine_, &block_, sizeof block_);
    }

    void go() {
        // Anything still queued from before is dispatched first, so that it cannot be counted
        // against this dialog.
        pmx::drainQueue(session().hab);
        resetCounts();
        before_ = opening_;
        dlg_ = WinLoadDlg(HWND_DESKTOP, session().clock, CountingDlgProc, session().module,
                          ID_CLOCK_DIALOG, &block_);
        fuzz::check(dlg_ != NULLHANDLE, "the dialog did not open");
        // Opening is held to the same rules as an action: notifications sent while the controls
        // are being filled also need their redraws.
        settle();
        if (inRange(opening_))
            fuzz::check(std::memcmp(&block_.settings, &opening_, sizeof opening_) == 0,
                        "opening the dialog changed in-range settings");
        for (std::size_t n = 0; n < kMaxActions && !in_.empty() && !closed_; ++n)
            act();
        // Destruction may post messages of its own. They are dispatched here, while block_ still
        // exists.
        WinDestroyWindow(dlg_);
        pmx::drainQueue(session().hab);
    }

  private:
    void resetCounts() { g_redraws = g_controls = g_restores = 0; }

    // Dispatches what the action posted and checks what it left.
    void settle() {
        // A posted UM_REDRAW is counted only when it is dispatched, so the counters mean nothing
        // until the queue is empty.
        pmx::drainQueue(session().hab);
        // Three WM_CONTROL and one Restore must give exactly four redraws; a missing one and an
        // extra one both fail.
        fuzz::check(g_redraws == g_controls + g_restores,
                    "UM_REDRAW posted other than once per WM_CONTROL");
        // The checks work on a copy taken at one moment, after the queue has run empty.
        ClockData now{};
        std::memcpy(&now, &block_, sizeof now);
        fuzz::check(std::memcmp(now.hostArea, pristine_.hostArea, HOST_AREA_SIZE) == 0,
                    "hostArea changed");
        fuzz::check(now.hwndMenu == pristine_.hwndMenu && now.hwndClock == pristine_.hwndClock,
                    "the block's handles changed");
        checkWords(before_, now.settings, opening_);
        // If the opening settings were out of range, a Restore is held only to the looser rules of
        // checkWords().
        if (g_restores > 0 && inRange(opening_))
            fuzz::check(std::memcmp(&now.settings, &opening_, sizeof opening_) == 0,
                        "Restore did not give back the opening words");
        // The next action is judged from this state and with fresh counters, so a failure belongs
        // to a single action.
        before_ = now.settings;
        resetCounts();
    }

    void act() {
        before_ = block_.settings;
        switch (in_.pick(7)) {
        case 0: click(); break;
        case 1: type(); break;
        case 2: drag(); break;
        case 3: step(); break;
        case 4: choose(); break;
        case 5: focus(); break;
        default: notify(); break;
        }
        settle();
    }

    void click() {
        static constexpr ULONG ids[] = {DID_RESTORE,       DID_HELP,          DID_CLOSE,
                                        DID_HALIGN_LEFT,   DID_HALIGN_CENTER, DID_HALIGN_RIGHT,
                                        DID_VALIGN_BOTTOM, DID_VALIGN_CENTER, DID_VALIGN_TOP,
                                        DID_TYPE_CLOCK,    DID_TYPE_UPTIME,   DID_TYPE_TIMER,
                                        DID_SHOW_DAY,      DID_SHOW_MONTH,    DID_SHOW_YEAR,
                                        DID_SHOW_HOUR,     DID_SHOW_MINUTE,   DID_SHOW_SECOND};
        const ULONG id = ids[in_.pick(std::size(ids))];
        // click() sends the signals of a real press and does nothing on a disabled button.
        if (auto* b = widgetOf<QAbstractButton>(dlg_, id)) b->click();
        // Close only hides a dialog that runs without its own modal loop.
        closed_ = id == DID_CLOSE;
    }

    void type() {
        auto* edit = widgetOf<QLineEdit>(dlg_, DID_SCALE_ENTRY);
        if (edit == nullptr) return;
        // Two bits of one byte choose the edits before typing. A value of 3 clears the field and
        // then presses backspace in the empty one.
        const std::uint8_t how = in_.byte();
        if (how & 1) edit->clear();
        if (how & 2) edit->backspace();
        // Characters go in one at a time, so the dialog sees each intermediate text as it would
        // with real typing. Every byte value maps to a character, so non-digits are tried too.
        for (char c : in_.text(10))
            edit->insert(QString(QChar::fromLatin1(c)));
    }

    void drag() {
        auto* slider = widgetOf<QSlider>(dlg_, DID_SCALE_SLIDER);
        if (slider == nullptr) return;
        // Holding the slider down makes the moves count as one drag of one to four positions,
        // ended by the release below.
        slider->setSliderDown(true);
        // Positions run from -5 to 104, a little past both ends of 1..100; a byte of 3 gives -2.
        // The slider itself limits them to its range.
        for (std::size_t n = 1 + in_.pick(4); n > 0; --n)
            slider->setSliderPosition(static_cast<int>(in_.pick(110)) - 5);
        slider->setSliderDown(false);
    }

    void step() {
        auto* slider = widgetOf<QSlider>(dlg_, DID_SCALE_SLIDER);
        if (slider == nullptr) return;
        static constexpr QAbstractSlider::SliderAction actions[] = {
            QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
            QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
            QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
        // Goes through the slider's own stepping, as keys and clicks on its track do, including
        // steps tried at either end.
        slider->triggerAction(actions[in_.pick(std::size(actions))]);
    }

    void choose() {
        auto* combo = widgetOf<QComboBox>(dlg_, in_.byte() & 1 ? DID_FORECOLOR : DID_BACKCOLOR);
        if (combo == nullptr) return;
        const int index = static_cast<int>(in_.pick(COLOR_TABLE_SIZE));
        combo->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex(), so it is emitted
        // by hand. It is sent even when the index did not change, as when a user picks the same
        // entry again.
        emit combo->activated(index);
    }

    void focus() {
        static constexpr ULONG ids[] = {DID_BACKCOLOR,   DID_FORECOLOR,   DID_SCALE_SLIDER,
                                        DID_SCALE_ENTRY, DID_HALIGN_LEFT, DID_SHOW_DAY,
                                        DID_RESTORE,     DID_CLOSE};
        // Moving the focus may make controls send notifications; settle() then holds those to the
        // same count.
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg_, ids[in_.pick(std::size(ids))]));
    }

    // A notification with any code from any control, as a control may send.
    void notify() {
        // Ids run from 1000 to 1069 whether or not a control has them; for one that is absent the
        // window lookup finds nothing to pass. The message is sent, not posted, so it is counted
        // before settle() drains the queue.
        const USHORT id = static_cast<USHORT>(1000 + in_.pick(70));
        const USHORT code = in_.byte();
        WinSendMsg(dlg_, WM_CONTROL, MPFROM2SHORT(id, code), MPFROMHWND(WinWindowFromID(dlg_, id)));
    }

    fuzz::Input& in_;
    ClockData block_{};
    ClockData pristine_{};
    ClockSettings opening_{};
    // The settings at the last check, from which the next change is judged; opening_ stays fixed
    // for the whole run.
    ClockSettings before_{};
    HWND dlg_ = NULLHANDLE;
    bool closed_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Done first because the Run constructor needs the clock window, and a module that cannot be
    // loaded stops the process here with the loader's reason.
    session();
    fuzz::Input in(data, size);
    Run(in).go();
    return 0;
}
