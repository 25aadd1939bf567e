// Presentation spaces on a surface of their own, not tied to a window.
#include "gpi/ps.h"
#include "gpi/ps_state.h"
#include "pm/pmx_image.h"
#include "pm/pmx_surface.h"

namespace {

// A memory PS is the only kind that owns its surface.
pm::PresentationSpace* memoryPS(HPS hps) {
    pm::PresentationSpace* ps = pm::psFromHandle(hps);
    return ps && ps->ownedSurface ? ps : nullptr;
}

} // namespace

namespace pmx {

HPS createMemoryPS(SurfaceKind kind, LONG cx, LONG cy) {
    auto surface = kind == SurfaceKind::Image ? pm::makeImageSurface(cx, cy)
                                              : pm::makeRecordingSurface(cx, cy);
    HPS hps = pm::createPS(surface.get(), NULLHANDLE);
    if (hps == NULLHANDLE) return NULLHANDLE;
    pm::psFromHandle(hps)->ownedSurface = std::move(surface);
    return hps;
}

BOOL destroyMemoryPS(HPS hps) {
    if (!memoryPS(hps)) return FALSE;
    return pm::destroyPS(hps) ? TRUE : FALSE;
}

std::vector<RecordedFill> memoryPSRecording(HPS hps) {
    pm::PresentationSpace* ps = memoryPS(hps);
    if (!ps) return {};
    return pm::recordedFills(*ps->ownedSurface);
}

QImage memoryPSImage(HPS hps) {
    pm::PresentationSpace* ps = memoryPS(hps);
    const QImage* img = ps ? pm::surfaceImage(*ps->ownedSurface) : nullptr;
    return img ? img->copy() : QImage();
}

} // namespace pmx
