/*
 * Fills the monitor, alignment and fill-the-edge controls from the editor's current configuration
 * and hands the user's changes back to the editor. Both lists are read by position: the monitor
 * list through a parallel list of names, the alignment list through the enum's values. The names
 * are shared by all calls and rebuilt by each fill, so fillMonitorFields has to run before
 * monitorControl can apply a monitor.
 */
#include "monitor_fields.h"

#include "host_ids.h"

#include "pm/pmwin.h"

#include <QStringList>

namespace barhost {

namespace {

// The monitor names in the list's order (one dialog at a time).
QStringList listed;

// The order must be that of BarAlign's values, since a row's index is cast to the enum and back.
const char* const kAlignWords[] = {"Start (left or top)", "Middle", "End (right or bottom)"};

void addItem(HWND dlg, USHORT id, const QString& text) {
    // The UTF-8 bytes need a name so that they live until the send returns.
    const QByteArray bytes = text.toUtf8();
    WinSendDlgItemMsg(dlg, id, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(bytes.constData()));
}

// Each monitor by name and size; the bar's own name also while that monitor is away.
void fillMonitorList(HWND dlg, BarEditor& editor) {
    const QString own = editor.currentConfig().monitor;
    WinSendDlgItemMsg(dlg, DID_HOST_MONITOR, LM_DELETEALL, MPVOID, MPVOID);
    listed.clear();
    // A bar without a monitor of its own gets the primary one selected, or the first row if none
    // is marked primary.
    int selected = -1, primary = 0;
    for (const MonitorChoice& m : editor.monitors()) {
        if (m.primary) primary = static_cast<int>(listed.size());
        if (m.name == own) selected = static_cast<int>(listed.size());
        addItem(dlg, DID_HOST_MONITOR,
                QStringLiteral("%1, %2 x %3%4")
                    .arg(m.name)
                    .arg(m.width)
                    .arg(m.height)
                    .arg(m.primary ? QStringLiteral(" (primary)") : QString()));
        // Appended in step with the row just inserted, so that row n always names listed[n].
        listed << m.name;
    }
    if (selected < 0 && !own.isEmpty()) {
        selected = static_cast<int>(listed.size());
        addItem(dlg, DID_HOST_MONITOR, QStringLiteral("%1 (not there now)").arg(own));
        listed << own;
    }
    WinSendDlgItemMsg(dlg, DID_HOST_MONITOR, LM_SELECTITEM,
                      MPFROMLONG(selected < 0 ? primary : selected), MPFROMLONG(TRUE));
}

// Gives the selected row from 0 up, or a negative value (LIT_NONE) when no row is selected, hence
// the range checks in monitorControl.
LONG selection(HWND dlg, USHORT id) {
    return LONGFROMMR(WinSendDlgItemMsg(dlg, id, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), MPVOID));
}

} // namespace

void fillMonitorFields(HWND dlg, BarEditor& editor) {
    const BarConfig c = editor.currentConfig();
    fillMonitorList(dlg, editor);
    WinSendDlgItemMsg(dlg, DID_HOST_ALIGN, LM_DELETEALL, MPVOID, MPVOID);
    for (const char* words : kAlignWords)
        WinSendDlgItemMsg(dlg, DID_HOST_ALIGN, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(words));
    WinSendDlgItemMsg(dlg, DID_HOST_ALIGN, LM_SELECTITEM, MPFROMLONG(static_cast<LONG>(c.align)),
                      MPFROMLONG(TRUE));
    WinSendDlgItemMsg(dlg, DID_HOST_SPAN, BM_SETCHECK, MPFROMSHORT(c.span ? 1 : 0), MPVOID);
    showPlacementNote(dlg, editor);
}

bool monitorControl(HWND dlg, BarEditor& editor, USHORT id, USHORT code) {
    if (id == DID_HOST_MONITOR && code == CBN_LBSELECT) {
        const LONG sel = selection(dlg, id);
        if (sel >= 0 && sel < listed.size()) editor.setMonitor(listed[sel]);
    } else if (id == DID_HOST_ALIGN && code == CBN_LBSELECT) {
        const LONG sel = selection(dlg, id);
        if (sel >= 0 && sel <= static_cast<LONG>(BarAlign::End))
            editor.setAlign(static_cast<BarAlign>(sel));
    } else if (id == DID_HOST_SPAN && code == BN_CLICKED) {
        editor.setSpan(SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID)) !=
                       0);
    } else {
        return false;
    }
    // A handled control answers true even when its selection was out of range and nothing was set.
    return true;
}

void showPlacementNote(HWND dlg, BarEditor& editor) {
    WinSetDlgItemText(dlg, DID_HOST_PLACE_NOTE, editor.placementNote().toUtf8().constData());
}

} // namespace barhost
