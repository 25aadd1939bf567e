#include "host_dialog.h"

#include "clock_speech.h"
#include "fields_at_size.h"
#include "host_ids.h"
#include "monitor_fields.h"
#include "time_zone_name.h"
#include "zone_search.h"

#include "pm/pmwin.h"
#include "pm/pmx_clock.h"
#include "pm/pmx_entry.h"
#include "pm/pmx_zone.h"

#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace barhost {

namespace {

// One dialog at a time: the dialog is modal and its procedure has no words of its own.
struct DialogState {
    BarEditor* editor = nullptr;
    int which = 0;        // the clock whose size the fields show
    bool filling = false; // controls are being set by the program, not the user
};
DialogState state;

// The zone data's longest names are 32 characters; room to spare.
constexpr int kZoneTextLimit = 64;
// As many zones as a drop-down shows without scrolling far.
constexpr int kZoneChoices = 10;

void setText(HWND dlg, USHORT id, const QString& text) {
    WinSetDlgItemText(dlg, id, text.toUtf8().constData());
}

QString dialogText(HWND dlg, USHORT id, int limit) {
    std::string buffer(static_cast<std::size_t>(limit) * 4 + 1, '\0');
    WinQueryDlgItemText(dlg, id, static_cast<LONG>(buffer.size()), buffer.data());
    return QString::fromUtf8(buffer.c_str());
}

void fillList(HWND dlg, USHORT id, int count, const char* prefix, int selected) {
    WinSendDlgItemMsg(dlg, id, LM_DELETEALL, MPVOID, MPVOID);
    for (int i = 1; i <= count; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%d", prefix, i);
        WinSendDlgItemMsg(dlg, id, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(text));
    }
    WinSendDlgItemMsg(dlg, id, LM_SELECTITEM, MPFROMLONG(selected), MPFROMLONG(TRUE));
}

void setNumber(HWND dlg, USHORT id, LONG value) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    WinSetDlgItemText(dlg, id, text);
}

// As many of the names as the line under the zone field holds after its
// words, and always the first (the drop-down lists them all while typing).
QString namesThatFit(const QStringList& names) {
    constexpr int kRoom = 20; // characters left on the line
    QString out = names.front();
    for (int i = 1; i < names.size() && out.size() + 2 + names[i].size() <= kRoom; ++i)
        out += QStringLiteral(", ") + names[i];
    return out;
}

// Under the zone field: what the clock shows now, or why the text is not taken.
void showZoneState(HWND dlg, const QString& typed, const QString& zone) {
    const pmx::Instant now = pmx::clockSource().now();
    const std::string name = zone.toStdString();
    const QString offset = spokenOffset(pmx::utcOffsetIn(name, now));
    QString text;
    const QStringList nearest = zone.isEmpty() ? nearestZones(typed) : QStringList();
    if (!typed.isEmpty() && zone.isEmpty() && !nearest.isEmpty())
        text = QStringLiteral("Not a time zone; nearest: %1").arg(namesThatFit(nearest));
    else if (!typed.isEmpty() && zone.isEmpty())
        text = QStringLiteral("Not a time zone; the clock keeps its own");
    else if (zone.isEmpty())
        text = QStringLiteral("Empty: the system's, %1 (%2)")
                   .arg(QString::fromStdString(pmx::systemTimeZoneName()), offset);
    else
        text = QStringLiteral("%1, %2").arg(offset, spokenFullDate(pmx::dateTimeIn(name, now)));
    WinSetDlgItemText(dlg, DID_HOST_ZONE_STATE, text.toUtf8().constData());
}

// Under the size: what the clock's face draws at the size in force.
void showFields(HWND dlg) {
    BarConfig c = state.editor->currentConfig();
    const ClockConfig& clock = c.clocks[state.which];
    setText(dlg, DID_HOST_FIELDS_SHOWN, fieldsShownNote(clock.settings, clock.width, clock.height));
    setText(dlg, DID_HOST_FIELDS_ALL, sizeShowingAllNote(clock.settings));
}

// The size fields, the zone and the clock list follow the editor's current state.
void fillClockFields(HWND dlg) {
    BarConfig c = state.editor->currentConfig();
    int count = static_cast<int>(c.clocks.size());
    if (state.which >= count) state.which = count - 1;
    fillList(dlg, DID_HOST_WHICH, count, "Clock ", state.which);
    setNumber(dlg, DID_HOST_WIDTH, c.clocks[state.which].width);
    setNumber(dlg, DID_HOST_HEIGHT, c.clocks[state.which].height);
    const QString zone = c.clocks[state.which].timeZone;
    WinSetDlgItemText(dlg, DID_HOST_ZONE, zone.toUtf8().constData());
    showZoneState(dlg, zone, zone);
    setText(dlg, DID_HOST_LABEL, c.clocks[state.which].label);
    showFields(dlg);
}

void fillAll(HWND dlg) {
    state.filling = true;
    for (USHORT id : {DID_HOST_WIDTH, DID_HOST_HEIGHT}) // "16384" and no more
        WinSendDlgItemMsg(dlg, id, EM_SETTEXTLIMIT, MPFROMSHORT(5), MPVOID);
    BarConfig c = state.editor->currentConfig();
    fillList(dlg, DID_HOST_COUNT, kMaxClocks, "", static_cast<int>(c.clocks.size()) - 1);
    fillClockFields(dlg);
    WinSendDlgItemMsg(dlg, DID_HOST_EDGE_GROUP + 1 + static_cast<int>(c.edge), BM_SETCHECK,
                      MPFROMSHORT(1), MPVOID);
    WinSendDlgItemMsg(dlg, DID_HOST_ON_TOP, BM_SETCHECK, MPFROMSHORT(c.alwaysOnTop ? 1 : 0),
                      MPVOID);
    WinSendDlgItemMsg(dlg, DID_HOST_SESSION, BM_SETCHECK,
                      MPFROMSHORT(state.editor->startsWithSession() ? 1 : 0), MPVOID);
    fillMonitorFields(dlg, *state.editor);
    state.filling = false;
}

// The field's number, cut to at most 16384; 0 when it holds no number of 1 or more.
LONG readSide(HWND dlg, USHORT id) {
    char text[16] = {};
    WinQueryDlgItemText(dlg, id, sizeof text, text);
    if (text[0] < '0' || text[0] > '9') return 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < 1) return 0;
    return static_cast<LONG>(std::min<long>(v, kMaxClockSide));
}

// The size fields show the clock's size in force.
void showSize(HWND dlg, USHORT id) {
    BarConfig c = state.editor->currentConfig();
    const ClockConfig& clock = c.clocks[state.which];
    state.filling = true;
    setNumber(dlg, id, id == DID_HOST_WIDTH ? clock.width : clock.height);
    state.filling = false;
}

void sizeChanged(HWND dlg, USHORT id) {
    LONG w = readSide(dlg, DID_HOST_WIDTH), h = readSide(dlg, DID_HOST_HEIGHT);
    // A half-typed number (empty, 0) is left alone until it is a size or the field is left.
    if (!w || !h) return;
    state.editor->setClockSize(state.which, w, h);
    // Past the largest size the clock takes the largest: the field says so at once.
    if (readSide(dlg, id) == kMaxClockSide) showSize(dlg, id);
    showFields(dlg);
}

std::vector<std::string> zoneChoices(const QString& typed, const QString& zone) {
    std::vector<std::string> out;
    if (!zone.isEmpty()) return out; // taken: nothing more to choose
    for (const QString& name : zonesContaining(typed, kZoneChoices))
        out.push_back(name.toStdString());
    return out;
}

// A name that is a zone applies at once; a half-typed one is left alone until
// it is a zone, and an empty field means the system's zone.
void zoneChanged(HWND dlg) {
    char text[kZoneTextLimit + 1] = {};
    WinQueryDlgItemText(dlg, DID_HOST_ZONE, sizeof text, text);
    const QString typed = QString::fromUtf8(text).trimmed();
    const QString zone = typed.isEmpty() ? QString() : knownTimeZone(typed).value_or(QString());
    if (typed.isEmpty() || !zone.isEmpty()) state.editor->setClockZone(state.which, zone);
    // The zones that hold what was typed drop down under it until one is taken.
    pmx::setEntryChoices(WinWindowFromID(dlg, DID_HOST_ZONE), zoneChoices(typed, zone));
    showZoneState(dlg, typed, zone);
}

void labelChanged(HWND dlg) {
    state.editor->setClockLabel(state.which,
                                dialogText(dlg, DID_HOST_LABEL, kMaxLabelLength).simplified());
}

void sessionChanged(HWND dlg) {
    const bool on =
        SHORT1FROMMR(WinSendDlgItemMsg(dlg, DID_HOST_SESSION, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
    QString error;
    if (state.editor->setStartsWithSession(on, &error)) return;
    QTextStream(stderr) << "barhost: " << error << Qt::endl;
    state.filling = true; // the box shows what is so
    WinSendDlgItemMsg(dlg, DID_HOST_SESSION, BM_SETCHECK,
                      MPFROMSHORT(state.editor->startsWithSession() ? 1 : 0), MPVOID);
    state.filling = false;
}

void listChanged(HWND dlg, USHORT id) {
    LONG sel =
        LONGFROMMR(WinSendDlgItemMsg(dlg, id, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), MPVOID));
    if (static_cast<LONG>(sel) < 0) return;
    if (id == DID_HOST_COUNT)
        state.editor->setClockCount(static_cast<int>(sel) + 1);
    else
        state.which = static_cast<int>(sel);
    state.filling = true;
    fillClockFields(dlg);
    state.filling = false;
}

void control(HWND dlg, USHORT id, USHORT code) {
    if (state.filling) return;
    if (monitorControl(dlg, *state.editor, id, code)) return;
    if ((id == DID_HOST_COUNT || id == DID_HOST_WHICH) && code == CBN_LBSELECT)
        listChanged(dlg, id);
    else if ((id == DID_HOST_WIDTH || id == DID_HOST_HEIGHT) && code == EN_CHANGE)
        sizeChanged(dlg, id);
    else if ((id == DID_HOST_WIDTH || id == DID_HOST_HEIGHT) && code == EN_KILLFOCUS)
        showSize(dlg, id); // what was left half-typed gives way to the size in force
    else if (id > DID_HOST_EDGE_GROUP && id <= DID_HOST_EDGE_RIGHT && code == BN_CLICKED)
        state.editor->setEdge(static_cast<DockEdge>(id - DID_HOST_EDGE_GROUP - 1));
    else if (id == DID_HOST_ON_TOP && code == BN_CLICKED)
        state.editor->setAlwaysOnTop(
            SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0);
    else if (id == DID_HOST_ZONE && code == EN_CHANGE)
        zoneChanged(dlg);
    else if (id == DID_HOST_LABEL && code == EN_CHANGE)
        labelChanged(dlg);
    else if (id == DID_HOST_SESSION && code == BN_CLICKED)
        sessionChanged(dlg);
}

} // namespace

MRESULT HostDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        state.editor = static_cast<BarEditor*>(PVOIDFROMMP(mp2));
        state.which = 0;
        WinSendDlgItemMsg(hwnd, DID_HOST_ZONE, EM_SETTEXTLIMIT, MPFROMSHORT(kZoneTextLimit),
                          MPVOID);
        WinSendDlgItemMsg(hwnd, DID_HOST_LABEL, EM_SETTEXTLIMIT, MPFROMSHORT(kMaxLabelLength),
                          MPVOID);
        fillAll(hwnd);
        return MRFROMLONG(FALSE);
    case WM_CONTROL:
        control(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        // Any change may move the bar or shrink its clocks.
        if (!state.filling) showPlacementNote(hwnd, *state.editor);
        return MRFROMLONG(0);
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_HOST_CLOSE || SHORT1FROMMP(mp1) == DID_CANCEL)
            WinDismissDlg(hwnd, DID_OK);
        return MRFROMLONG(0);
    default: break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

ULONG runHostDialog(HWND owner, HMODULE hmod, BarEditor* editor) {
    ULONG r = WinDlgBox(HWND_DESKTOP, owner, HostDlgProc, hmod, ID_HOST_DIALOG, editor);
    state = DialogState{};
    return r;
}

} // namespace barhost
