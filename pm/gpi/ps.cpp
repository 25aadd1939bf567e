// Presentation spaces: the handle table and the life of each PS.
#include "gpi/ps.h"

#include "gpi/ps_state.h"
#include "pm/pmwin.h"
#include "win/handles.h"
#include "win/last_error.h"

#include <algorithm>

namespace pm {
namespace {

// One function-local table holds every live presentation space, and the functions here turn
// handles into pointers for the drawing calls. createPS binds a space to a surface and destroyPS
// takes it out again, passing it through a short list of spares that the next createPS draws from.
// Drawing calls enter through drawablePS, which needs a surface as well as a live handle, and
// report what they touched through addDirty. detachSurface must run before a shared surface dies,
// since spaces hold a plain pointer to it.
HandleTable<PresentationSpace, HandleType::PresentationSpace>& table() {
    static HandleTable<PresentationSpace, HandleType::PresentationSpace> t;
    return t;
}

// Released spaces kept for the next: a clock takes one and gives it back
// every second, and a kept one still has room for its paths.
constexpr std::size_t kSpares = 4;

std::vector<std::unique_ptr<PresentationSpace>>& spares() {
    static std::vector<std::unique_ptr<PresentationSpace>> s;
    return s;
}

} // namespace

HPS createPS(Surface* surface, HWND window) {
    std::unique_ptr<PresentationSpace> ps;
    if (!spares().empty()) {
        ps = std::move(spares().back());
        spares().pop_back();
    } else {
        ps = std::make_unique<PresentationSpace>();
    }
    // A spare was reset to defaults when it was released, so these two fields are all that differ
    // from a new space.
    ps->surface = surface;
    ps->window = window;
    return table().add(std::move(ps));
}

bool destroyPS(HPS hps) {
    std::unique_ptr<PresentationSpace> ps = table().remove(hps);
    if (!ps) return false;
    // A space that owns its surface is not kept; it is freed on return, and its surface with it.
    if (!ps->ownedSurface && spares().size() < kSpares) {
        // As a new one, but for the room its path's vectors have.
        PathState path = std::move(ps->path);
        // Moved out before the reset, which would otherwise replace the vectors and lose their
        // capacity.
        path.clear();
        *ps = PresentationSpace{};
        ps->path = std::move(path);
        if (spares().capacity() < kSpares) spares().reserve(kSpares);
        spares().push_back(std::move(ps));
    }
    return true;
}

HWND psWindow(HPS hps) {
    PresentationSpace* ps = psFromHandle(hps);
    return ps ? ps->window : NULLHANDLE;
}

RECTL psDirtyRect(HPS hps) {
    PresentationSpace* ps = psFromHandle(hps);
    return ps ? ps->dirty.bounds() : RECTL{0, 0, 0, 0};
}

DirtyBoxes psDirtyBoxes(HPS hps) {
    PresentationSpace* ps = psFromHandle(hps);
    return ps ? ps->dirty : DirtyBoxes{};
}

void detachSurface(Surface* surface) {
    // A null argument would otherwise match every space already detached.
    if (!surface) return;
    for (HPS hps : table().handles()) {
        PresentationSpace* ps = table().get(hps);
        if (ps->surface == surface) {
            ps->surface = nullptr;
            // The handle stays live, so its dirty boxes can still be read, but a half-laid path is
            // dropped.
            ps->path.clear();
        }
    }
}

std::size_t livePSCount() {
    return table().size();
}

PresentationSpace* psFromHandle(HPS hps) {
    return table().get(hps);
}

PresentationSpace* drawablePS(HPS hps) {
    PresentationSpace* ps = psFromHandle(hps);
    if (ps && ps->surface) return ps;
    setError(PMERR_INVALID_HPS);
    return nullptr;
}

bool gpiFails(ERRORID error) {
    setError(error);
    return false;
}

// Takes long long because callers pass a largest coordinate plus one, which may not fit LONG. On a
// surface 100 wide, -5 to 120 becomes 0 to 100, while 150 to 160 ends as 150 to 100 and adds
// nothing.
void addDirty(PresentationSpace& ps, long long xLeft, long long yBottom, long long xRight,
              long long yTop) {
    if (!ps.surface) return;
    xLeft = std::max(xLeft, 0LL);
    yBottom = std::max(yBottom, 0LL);
    xRight = std::min(xRight, static_cast<long long>(ps.surface->width()));
    yTop = std::min(yTop, static_cast<long long>(ps.surface->height()));
    if (xLeft >= xRight || yBottom >= yTop) return;
    ps.dirty.add(RECTL{static_cast<LONG>(xLeft), static_cast<LONG>(yBottom),
                       static_cast<LONG>(xRight), static_cast<LONG>(yTop)});
}

} // namespace pm
