#include "driver/qt/pm_widget.h"

#include "driver/qt/coords.h"
#include "driver/qt/input_gate.h"
#include "driver/qt/key_messages.h"
#include "driver/qt/mouse_messages.h"
#include "driver/qt/owned_windows.h"
#include "driver/qt/widget_epoch.h"
#include "driver/qt/x11_band_put.h"
#include "gpi/dirty_boxes.h"
#include "gpi/surface.h"
#include "pm/pmwin.h"
#include "win/window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>

namespace pm::qt {

namespace {

// How long a top-level window's place must stay the same before its record follows.
constexpr int kMoveSettleMs = 60;

// Under Wayland a client never learns where its windows are.
bool windowSystemTellsPlaces() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

PmWidget* widgetOf(const Window& w) {
    return static_cast<PmWidget*>(w.driverData);
}

PmWidget::PmWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setMouseTracking(true);
    setFocusPolicy(parent ? Qt::ClickFocus : Qt::NoFocus);
}

PmWidget::~PmWidget() {
    // Deleted with its parent's widget before the core let go of the window.
    if (Window* w = record(); w && w->driverData == this) w->driverData = nullptr;
}

// The painter's dirty boxes are what changed: the clock clears and draws only
// the glyphs that came or went, so they go to the screen as they are, with no
// comparison against a copy of the last frame (which would cost a second
// image per window and a pass over both at every tick).
void PmWidget::showChanges(std::span<const RECTL> dirty) {
    const Window* w = record();
    const QImage* image = w && w->surface ? surfaceImage(*w->surface) : nullptr;
    if (!image || image->isNull()) [[unlikely]]
        return updateBoxes(dirty);
    noteImageCover(*image);
    std::array<QRect, DirtyBoxes::kMax> areas;
    std::size_t count = 0;
    for (const RECTL& box : dirty.first(std::min(dirty.size(), areas.size()))) {
        const QRect area = QRect(QPoint(box.xLeft, w->cy - box.yTop),
                                 QPoint(box.xRight - 1, w->cy - 1 - box.yBottom))
                               .intersected(image->rect());
        if (!area.isEmpty()) areas[count++] = area;
    }
    const std::span<const QRect> bands(areas.data(), count);
    if (bands.empty()) return;
    if (paintedSinceShown_ && putBandsDirectly(*this, deviceRatio(), *w->surface, bands, target_))
        [[likely]] {
        noteBackingStale();
        return;
    }
    updateBands(bands);
}

// A window without an image of its own (a control drawn by Qt).
void PmWidget::updateBoxes(std::span<const RECTL> dirty) {
    const Window* w = record();
    for (const RECTL& box : dirty)
        update(toQtRect(box, w ? w->cy : height()));
}

// Bands of the image (device pixels) that Qt is to show at its next paint.
void PmWidget::updateBands(std::span<const QRect> bands) {
    const qreal dpr = devicePixelRatio();
    QRegion changed;
    for (const QRect& band : bands) {
        // Back to logical pixels, rounded outwards.
        changed += QRectF(band.x() / dpr, band.y() / dpr, band.width() / dpr, band.height() / dpr)
                       .toAlignedRect();
    }
    // One request for all bands: each update() walks the widget tree again.
    update(changed);
}

// Pixels put straight on the screen are not in Qt's backing store. Before Qt
// next shows any of this window from that store (an expose, a repaint of
// another part, a move), the widget is repainted into it from its image.
void PmWidget::noteBackingStale() {
    backingStale_ = true;
    // The same top-level window and native window as last time.
    if (watchedEpoch_ == widgetEpoch() && watchedTop_) return;
    watchedEpoch_ = widgetEpoch();
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    if (watchedTop_ == top && watchedHandle_ == handle) return;
    if (watchedTop_) watchedTop_->removeEventFilter(this);
    if (watchedHandle_) watchedHandle_->removeEventFilter(this);
    watchedTop_ = top;
    watchedHandle_ = handle;
    top->installEventFilter(this);
    if (handle) handle->installEventFilter(this);
}

void PmWidget::refreshBackingStore() {
    if (!backingStale_) return;
    backingStale_ = false;
    update();
}

bool PmWidget::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest) refreshBackingStore();
    return QWidget::eventFilter(watched, e);
}

// A widget whose image covers it hides what lies beneath: Qt then leaves the
// parent unpainted under it, which halves the work of every tick of a clock.
void PmWidget::noteImageCover(const QImage& image) {
    const QSize need = size() * deviceRatio();
    const bool covers =
        !content_ && image.width() >= need.width() && image.height() >= need.height();
    if (testAttribute(Qt::WA_OpaquePaintEvent) != covers)
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

// A change of a top-level window's flags makes its native window anew. The
// windows it owns are linked to the new one once it is on screen, which is
// after the change returns: a window manager looks the owner up when the link
// is written.
bool PmWidget::event(QEvent* e) {
    // Asked at every tick; the answer walks to the screen through the window.
    if (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::ParentChange ||
        e->type() == QEvent::Show)
        deviceRatio_ = 0;
    // Qt keeps the pictures of a new native window's icon in its pixmap cache,
    // which then wakes the program 30 s later, and again until they are
    // trimmed away: an idle bar would wake for nothing. They were needed only
    // to hand the icon to the server, which happened before the window shows.
    if (e->type() == QEvent::Show && isWindow()) QPixmapCache::clear();
    if (e->type() == QEvent::WinIdChange && isWindow() && internalWinId()) {
        QTimer::singleShot(0, this, [this] {
            if (const Window* w = record()) relinkOwnedWindows(*w);
        });
    }
    if (e->type() == QEvent::WindowStateChange) keepModalWindowShown();
    return QWidget::event(e);
}

// A system-modal window takes every input of the program: minimised by the
// window manager, it would leave a program that answers nothing, with no
// window to say why. It comes back at once.
void PmWidget::keepModalWindowShown() {
    if (!isWindow() || !isMinimized() || !property(kSysModalProperty).toBool()) return;
    QTimer::singleShot(0, this, [this] {
        if (isMinimized() && isVisible()) showNormal();
    });
}

qreal PmWidget::deviceRatio() {
    if (deviceRatio_ <= 0) deviceRatio_ = devicePixelRatioF();
    return deviceRatio_;
}

Window* PmWidget::record() const {
    return hwnd_ == NULLHANDLE ? nullptr : windowFromHandle(hwnd_);
}

void PmWidget::setContent(QWidget* content) {
    if (content_ == content) return;
    if (content_) {
        setFocusProxy(nullptr);
        content_->setParent(nullptr);
    }
    content_ = content;
    if (content) {
        content->setParent(this);
        setFocusProxy(content);
        content->show();
    }
    layoutContent();
}

// A control whose widget keeps a fixed height (a closed drop-down list) sits
// at the top of its window; the rest of the window lets the windows below
// show through and take the mouse.
void PmWidget::layoutContent() {
    if (!content_) {
        clearMask();
        return;
    }
    int h = height();
    if (content_->sizePolicy().verticalPolicy() == QSizePolicy::Fixed)
        h = std::min(h, content_->sizeHint().height());
    content_->setGeometry(0, 0, width(), h);
    if (h < height())
        setMask(QRegion(0, 0, width(), h));
    else if (!content_->mask().isEmpty())
        setMask(content_->mask()); // a control that shapes itself (a group box) shapes its window
    else
        clearMask();
}

void PmWidget::resizeEvent(QResizeEvent*) {
    refreshBackingStore();
    setAttribute(Qt::WA_OpaquePaintEvent, false); // until an image of the new size is shown
    layoutContent();
}

// A window manager may place a top-level window otherwise than asked (keep
// part of it on the screen, move one that grew past an edge) or move it
// itself. The window's record follows, once the moves have settled: a quick
// run of our own moves comes back from the X server late, each echo older
// than the record, and only the last one tells where the window is.
void PmWidget::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    refreshBackingStore(); // Qt may move the old pixels of the store with the widget
    if (!isWindow() || !windowSystemTellsPlaces()) return;
    if (!moveSettled_) {
        moveSettled_ = new QTimer(this);
        moveSettled_->setSingleShot(true);
        connect(moveSettled_, &QTimer::timeout, this, [this] { followSystemMove(); });
    }
    moveSettled_->start(kMoveSettleMs);
}

void PmWidget::followSystemMove() {
    const Window* w = record();
    if (!w || !isWindow() || !isVisible()) return;
    const LONG parentCy = screenDeviceSize().cy;
    if (toQtGeometry(w->x, w->y, w->cx, w->cy, parentCy).topLeft() == pos()) return;
    const POINTL at = fromQtPosition(pos(), w->cy, parentCy);
    WinSetWindowPos(hwnd_, NULLHANDLE, at.x, at.y, 0, 0, SWP_MOVE);
}

void PmWidget::paintEvent(QPaintEvent* e) {
    const Window* w = record();
    if (!w || !w->surface) return;
    const QImage* image = surfaceImage(*w->surface);
    if (!image || image->isNull()) return;
    paintedSinceShown_ = true;
    if (e->region().contains(rect())) backingStale_ = false;
    QPainter p(this);
    const qreal dpr = devicePixelRatio();
    for (const QRect& r : e->region()) // the changed bands, not the box around them
        p.drawImage(QRectF(r), *image,
                    QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
}

void PmWidget::postMouse(ULONG msg, const QMouseEvent* e) {
    const Window* w = record();
    if (!w || !inputAllowed(this)) return;
    notePointer(e->globalPosition().toPoint());
    const POINTL p = toPmPoint(e->position(), w->cy);
    WinPostMsg(hwnd_, msg, MPFROM2SHORT(p.x, p.y), MPFROM2SHORT(0, keyStateFlags(e->modifiers())));
}

void PmWidget::mousePressEvent(QMouseEvent* e) {
    ButtonMessages m;
    if (!buttonMessages(e->button(), &m)) return;
    pressedHere_ |= e->button();
    postMouse(m.down, e);
}

void PmWidget::mouseReleaseEvent(QMouseEvent* e) {
    ButtonMessages m;
    if (!buttonMessages(e->button(), &m)) return;
    postMouse(m.up, e);
    const bool click = (pressedHere_ & e->button()) && rect().contains(e->position().toPoint());
    pressedHere_ &= ~e->button();
    if (click) postMouse(m.click, e);
}

void PmWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    ButtonMessages m;
    if (!buttonMessages(e->button(), &m)) return;
    // The second press of a double-click stands for its down: its release is a
    // click too, or a quick second right-click would open no menu.
    pressedHere_ |= e->button();
    postMouse(m.dblclk, e);
}

void PmWidget::mouseMoveEvent(QMouseEvent* e) {
    postMouse(WM_MOUSEMOVE, e);
}

void PmWidget::keyPressEvent(QKeyEvent* e) {
    CharMessage m;
    if (!hwnd_ || !inputAllowed(this) ||
        dialogKeyMessage(e->key(), e->modifiers(), e->nativeScanCode(), &m) ||
        !textKeyMessage(e->text(), e->modifiers(), e->nativeScanCode(), &m)) {
        QWidget::keyPressEvent(e);
        return;
    }
    WinPostMsg(hwnd_, WM_CHAR, m.mp1(), m.mp2());
}

// The window manager's close (Alt+F4, a title bar's button) is the system
// menu's Close: the window's procedure decides. Qt would hide the window on
// its own and leave the PM window visible, a window nobody can bring back.
void PmWidget::closeEvent(QCloseEvent* e) {
    if (!hwnd_ || !isWindow()) {
        QWidget::closeEvent(e);
        return;
    }
    e->ignore();
    WinPostMsg(hwnd_, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// Shown again, the widget is painted by Qt first, as any window is.
void PmWidget::hideEvent(QHideEvent* e) {
    paintedSinceShown_ = false;
    QWidget::hideEvent(e);
}

} // namespace pm::qt
