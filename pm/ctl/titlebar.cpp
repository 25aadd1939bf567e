// WC_TITLEBAR, the bar along the top of a frame.
//
// Shows the window text (white on dark blue, as an active title); dragging it
// with mouse button 1 moves its parent frame.
// Messages: WM_CREATE (the Qt label), WM_DESTROY, WM_PAINT (dark blue, under
// the label), WM_SETWINDOWPARAMS (new text), WM_BUTTON1DOWN,
// WM_MOUSEMOVE and WM_BUTTON1UP (the drag).
#include "ctl/standard_controls.h"
#include "pm/pmgpi.h"
#include "pm/pmwin.h"
#include "pm/pmx_qt.h"
#include "win/window.h"

#include <QLabel>

namespace pm {

namespace {

struct Drag {
    HWND bar = NULLHANDLE;
    POINTL start{};
    POINTL frameStart{};
};
// The one drag in progress, shared by all title bars; bar is NULLHANDLE while nothing is dragged,
// and the other fields count only while it is set.
Drag g_drag;

QLabel* labelOf(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    return w ? static_cast<QLabel*>(w->controlData) : nullptr;
}

void createLabel(HWND hwnd) {
    Window* w = windowFromHandle(hwnd);
    auto* label = new QLabel(QString::fromUtf8(w->text.c_str()));
    // Mouse events pass through the label to what lies under it, since the drag is handled in the
    // window procedure and not by the widget.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(4, 0, 4, 0);
    // A label that the window does not accept still belongs to this function, so it is deleted
    // here and controlData is set only on success.
    if (!pmx::setWindowContent(hwnd, label)) {
        delete label;
        return;
    }
    w->controlData = label;
}

void destroyLabel(HWND hwnd) {
    QLabel* label = labelOf(hwnd);
    if (!label) return;
    // The window lets go of the label, and controlData is cleared, before the delete, so neither
    // is left pointing at a freed widget.
    pmx::setWindowContent(hwnd, nullptr);
    windowFromHandle(hwnd)->controlData = nullptr;
    delete label;
}

void paintBar(HWND hwnd) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL r{};
    WinQueryWindowRect(hwnd, &r);
    WinFillRect(hps, &r, CLR_DARKBLUE);
    WinEndPaint(hps);
}

void startDrag(HWND hwnd) {
    SWP swp{};
    const HWND frame = WinQueryWindow(hwnd, QW_PARENT);
    if (!WinQueryWindowPos(frame, &swp)) return;
    g_drag.bar = hwnd;
    WinQueryPointerPos(HWND_DESKTOP, &g_drag.start);
    g_drag.frameStart = POINTL{swp.x, swp.y};
    WinSetCapture(HWND_DESKTOP, hwnd);
}

void followDrag(HWND hwnd) {
    if (g_drag.bar != hwnd) return;
    POINTL now{};
    WinQueryPointerPos(HWND_DESKTOP, &now);
    // The position is reckoned from the start of the drag, not from the last move, so skipped
    // moves add no error. A frame that began at (200, 300), with the pointer gone from (100, 50)
    // to (130, 40), lands at (230, 290). With SWP_MOVE alone the zero size is ignored.
    WinSetWindowPos(WinQueryWindow(hwnd, QW_PARENT), NULLHANDLE,
                    g_drag.frameStart.x + now.x - g_drag.start.x,
                    g_drag.frameStart.y + now.y - g_drag.start.y, 0, 0, SWP_MOVE);
}

void endDrag(HWND hwnd) {
    if (g_drag.bar != hwnd) return;
    // The drag is cleared before the capture is released, so a mouse move arriving during the
    // release finds nothing to follow.
    g_drag.bar = NULLHANDLE;
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
}

} // namespace

MRESULT EXPENTRY TitleBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE: createLabel(hwnd); return nullptr;
    case WM_DESTROY:
        // A bar destroyed in mid-drag must give up the capture, or g_drag would keep the handle of
        // a dead window.
        endDrag(hwnd);
        destroyLabel(hwnd);
        return nullptr;
    case WM_PAINT: paintBar(hwnd); return nullptr;
    case WM_SETWINDOWPARAMS: {
        // Default processing runs first because the label is then refilled from the window's own
        // text, not from the message.
        MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
        if (QLabel* label = labelOf(hwnd))
            label->setText(QString::fromUtf8(windowFromHandle(hwnd)->text.c_str()));
        return r;
    }
    case WM_BUTTON1DOWN: startDrag(hwnd); return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE: followDrag(hwnd); return MRFROMLONG(TRUE);
    case WM_BUTTON1UP: endDrag(hwnd); return MRFROMLONG(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm
