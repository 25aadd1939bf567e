#include "driver/qt/x11_band_put.h"

#include "driver/qt/widget_epoch.h"
#include "driver/qt/x11_shared_pixels.h"
#include "gpi/surface.h"
#include "pm/pmx_x11.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pm::qt {

namespace {

// The most a band's rows are packed into at once: more rows go in more requests.
constexpr std::size_t kPackBytes = 32 * 1024;

struct Server {
    const QGuiApplication* app = nullptr;
    std::uint64_t generation = 0; // a new one for each application
    xcb_connection_t* c = nullptr;
    std::vector<NativeWindow> windows;                   // the few windows with clocks in them
    std::vector<std::pair<uint8_t, xcb_gcontext_t>> gcs; // one per depth
    std::vector<uint8_t> rows;                           // a band's rows, packed
    std::size_t maxRequestBytes = 0;
    std::unique_ptr<SharedPixels> shared;
};

Server& server() {
    static Server s;
    return s;
}

const xcb_visualtype_t* visualOf(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == id) return v.data;
    return nullptr;
}

bool thirtyTwoBitPixels(const xcb_setup_t* setup, uint8_t depth) {
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) return f.data->bits_per_pixel == 32;
    return false;
}

// QImage's 32-bit formats hold 0xAARRGGBB in the machine's order; the server
// must read the same words the same way.
bool sameWords(const xcb_setup_t* setup) {
    const uint32_t one = 1;
    const bool littleEndian = *reinterpret_cast<const uint8_t*>(&one) == 1;
    return setup->image_byte_order ==
           (littleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST);
}

NativeWindow describe(xcb_connection_t* c, xcb_window_t id) {
    NativeWindow w;
    w.id = id;
    auto* geo = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    auto* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (geo && attrs) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        const xcb_visualtype_t* v = visualOf(setup, attrs->visual);
        w.depth = geo->depth;
        w.takesOurPixels = v && v->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           v->red_mask == 0xff0000 && v->green_mask == 0xff00 &&
                           v->blue_mask == 0xff && (w.depth == 24 || w.depth == 32) &&
                           thirtyTwoBitPixels(setup, w.depth) && sameWords(setup);
    }
    std::free(geo);
    std::free(attrs);
    return w;
}

const NativeWindow& nativeWindow(Server& s, xcb_window_t id) {
    for (const NativeWindow& w : s.windows)
        if (w.id == id) return w;
    // Windows made anew (a change of flags) leave old entries behind: few, and small.
    if (s.windows.size() >= 16) s.windows.erase(s.windows.begin());
    s.windows.push_back(describe(s.c, id));
    return s.windows.back();
}

xcb_gcontext_t gcFor(Server& s, const NativeWindow& w) {
    for (const auto& [depth, gc] : s.gcs)
        if (depth == w.depth) return gc;
    // A context serves every drawable of its depth, whichever it was made with.
    const xcb_gcontext_t gc = xcb_generate_id(s.c);
    const uint32_t noExposures = 0;
    xcb_create_gc(s.c, gc, w.id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    s.gcs.emplace_back(w.depth, gc);
    return gc;
}

// Nothing of the widget's window lies over it: no child, no later sibling of
// it or of any of its ancestors up to the native window.
bool shownAlone(const QWidget& widget, const QWidget& native) {
    for (const QObject* o : widget.children())
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isVisible()) return false;
    const QWidget* w = &widget;
    QRect area = widget.rect();
    while (w != &native) {
        const QWidget* parent = w->parentWidget();
        if (!parent) return false;
        area.translate(w->pos());
        const QObjectList& siblings = parent->children();
        for (auto it = siblings.begin() + siblings.indexOf(w) + 1; it != siblings.end(); ++it) {
            if (!(*it)->isWidgetType()) continue;
            const auto* s = static_cast<const QWidget*>(*it);
            if (s->isVisible() && !s->isWindow() && s->geometry().intersects(area)) return false;
        }
        w = parent;
    }
    return true;
}

// A band whose rows lie one after the other in the image goes as it is; any
// other is packed a few rows at a time into a small buffer of its own. Only
// where the server shares no memory with the program.
[[gnu::noinline]] void putRows(Server& s, xcb_window_t to, xcb_gcontext_t gc, uint8_t depth,
                               const QImage& image, const QRect& band, const QPoint& at) {
    const std::size_t rowBytes = std::size_t(band.width()) * 4;
    const bool whole = band.left() == 0 && std::size_t(image.bytesPerLine()) == rowBytes;
    const std::size_t room = whole ? s.maxRequestBytes : std::min(s.maxRequestBytes, kPackBytes);
    const int perRequest = int(std::max<std::size_t>(1, room / rowBytes));
    for (int y = band.top(); y <= band.bottom(); y += perRequest) {
        const int n = std::min(perRequest, band.bottom() + 1 - y);
        const uint8_t* data = image.constScanLine(y);
        if (!whole) {
            s.rows.resize(std::max(s.rows.size(), rowBytes * n));
            for (int i = 0; i < n; ++i)
                std::memcpy(s.rows.data() + rowBytes * i,
                            image.constScanLine(y + i) + band.left() * 4, rowBytes);
            data = s.rows.data();
        }
        xcb_put_image(s.c, XCB_IMAGE_FORMAT_Z_PIXMAP, to, gc, uint16_t(band.width()), uint16_t(n),
                      int16_t(at.x() + band.left()), int16_t(at.y() + y), 0, depth,
                      uint32_t(rowBytes * n), data);
    }
}

// The connection, and the context for windows of the screen's own depth made
// at once: made at the first tick instead, it would change what the program
// holds on the server between two looks at the same windows.
Server& readyServer() {
    Server& s = server();
    if (s.app == qGuiApp) return s;
    const std::uint64_t generation = s.generation + 1;
    s = Server{}; // a program that made its application anew talks to the server anew
    s.app = qGuiApp;
    s.generation = generation;
    s.c = pmx::x11Connection();
    if (!s.c) return s;
    // The request's own words (24 bytes) aside.
    s.maxRequestBytes = std::size_t(xcb_get_maximum_request_length(s.c)) * 4 - 32;
    s.shared = std::make_unique<SharedPixels>(s.c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(s.c)).data;
    if (screen) gcFor(s, NativeWindow{screen->root, false, screen->root_depth});
    return s;
}

// The surface's pixels moved into memory the server reads itself: at the
// first band that goes straight to the screen, and again after a resize gave
// the surface new memory. 0 where the server cannot share them.
[[gnu::cold]] xcb_shm_seg_t shareSurfacePixels(Server& s, Surface& surface) {
    if (!s.shared->available()) return 0;
    QImage pixels = s.shared->make(surfaceImage(surface)->size());
    if (pixels.isNull() || !adoptSurfacePixels(surface, std::move(pixels))) return 0;
    return s.shared->segmentOf(*surfaceImage(surface));
}

xcb_shm_seg_t sharedSegment(Server& s, Surface& surface) {
    if (!s.shared) return 0;
    if (const xcb_shm_seg_t seg = s.shared->segmentOf(*surfaceImage(surface))) [[likely]]
        return seg;
    return shareSurfacePixels(s, surface);
}

void putShared(Server& s, const NativeWindow& to, xcb_gcontext_t gc, xcb_shm_seg_t seg,
               const QImage& image, const QRect& band, const QPoint& at) {
    xcb_shm_put_image(s.c, to.id, gc, uint16_t(image.width()), uint16_t(image.height()),
                      uint16_t(band.left()), uint16_t(band.top()), uint16_t(band.width()),
                      uint16_t(band.height()), int16_t(at.x() + band.left()),
                      int16_t(at.y() + band.top()), to.depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                      /*send_event=*/0, seg, 0);
}

} // namespace

void prepareDirectBands() {
    readyServer();
}

namespace {

// Where the widget's pixels go on the server, or that they cannot go there.
// Worked out when the widget tree changed, not at a tick.
[[gnu::cold]] BandTarget findTarget(Server& s, const QWidget& widget, qreal dpr) {
    BandTarget t;
    t.generation = s.generation;
    t.epoch = widgetEpoch();
    t.dpr = dpr;
    const QWidget* native = widget.internalWinId() ? &widget : widget.nativeParentWidget();
    if (!widget.isVisible() || !native || !native->windowHandle() ||
        !native->windowHandle()->isExposed())
        return t;
    if (dpr != std::floor(dpr) || !shownAlone(widget, *native)) return t;
    const NativeWindow& w = nativeWindow(s, xcb_window_t(native->internalWinId()));
    if (!w.id || !w.takesOurPixels) return t;
    t.window = w;
    t.gc = gcFor(s, w);
    t.at = widget.mapTo(native, QPoint()) * int(dpr);
    t.open = true;
    return t;
}

} // namespace

bool putBandsDirectly(const QWidget& widget, qreal dpr, Surface& surface,
                      std::span<const QRect> bands, BandTarget& known) {
    Server& s = readyServer();
    const QImage* image = surfaceImage(surface);
    if (!s.c || !image) return false;
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // Nothing in the widget tree has changed since the last look: the same answer.
    if (known.generation != s.generation || known.epoch != widgetEpoch() || known.dpr != dpr)
        [[unlikely]]
        known = findTarget(s, widget, dpr);
    if (!known.open) return false;
    const xcb_shm_seg_t seg = sharedSegment(s, surface);
    image = surfaceImage(surface);
    for (const QRect& band : bands) {
        if (seg)
            putShared(s, known.window, known.gc, seg, *image, band, known.at);
        else
            putRows(s, known.window.id, known.gc, known.window.depth, *image, band, known.at);
    }
    xcb_flush(s.c);
    return true;
}

bool sharesPixelsWithServer(const Surface& surface) {
    const Server& s = server();
    const QImage* image = surfaceImage(surface);
    return s.shared && image && s.shared->segmentOf(*image) != 0;
}

} // namespace pm::qt
