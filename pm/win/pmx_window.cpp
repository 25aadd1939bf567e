// This layer's extensions that look into the window core.
#include "dos/memory.h"
#include "gpi/ps.h"
#include "pm/pmx_handle_counts.h"
#include "pm/pmx_image.h"
#include "pm/pmx_messages.h"
#include "pm/pmx_resources.h"
#include "pm/pmx_surface.h"
#include "win/core_state.h"

using namespace pm;

namespace pmx {

BOOL setWindowSurface(HWND hwnd, SurfaceKind kind) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    if (w->surfaceKind != kind && w->surface) {
        // Made again, of the new kind, at the next paint: what the window
        // showed is gone, so it is painted whole.
        dropSurface(*w);
        invalidateRect(*w, RECTL{0, 0, w->cx, w->cy}, false);
    }
    w->surfaceKind = kind;
    return TRUE;
}

std::vector<RecordedFill> windowRecording(HWND hwnd) {
    const Window* w = checkWindow(hwnd);
    if (!w || !w->surface || w->surface->kind() != SurfaceKind::Recording) return {};
    return recordedFills(*w->surface);
}

BOOL clearWindowRecording(HWND hwnd) {
    Window* w = checkWindow(hwnd);
    if (!w) return FALSE;
    if (w->surface && w->surface->kind() == SurfaceKind::Recording) clearRecordedFills(*w->surface);
    return TRUE;
}

QImage windowImage(HWND hwnd) {
    const Window* w = windowFromHandle(hwnd);
    if (!w || !w->surface) return QImage();
    const QImage* image = surfaceImage(*w->surface);
    return image ? image->copy() : QImage();
}

HandleCounts handleCounts() {
    HandleCounts counts;
    counts.windows = core().windows.size();
    counts.presentationSpaces = livePSCount();
    counts.memoryObjects = liveMemoryObjectCount();
    counts.modules = pmx::liveModuleCount();
    counts.timers = core().timers.size();
    counts.queuedMessages = core().queue.size();
    return counts;
}

void drainQueue(HAB hab) {
    // Bounded: a window that never validates itself must not hang the caller.
    QMSG qmsg{};
    for (int i = 0; i < 100000 && WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE); ++i)
        WinDispatchMsg(hab, &qmsg);
}

} // namespace pmx
