// A surface that paints into a QImage in device pixels. The presentation
// space's y axis points up from the lower-left corner; the image's rows run
// top down, so PS row y is image row height - 1 - y. Nothing is anti-aliased.
//
// Polygon coverage: Qt's aliased rasteriser paints a pixel when its centre
// lies inside the figure under the fill rule, so a figure laid along integer
// coordinates covers exactly the pixels [xLeft, xRight) x [yBottom, yTop) that
// WinFillRect would, and an outline without area paints nothing. A centre
// that lies exactly on a slanted edge is painted on one side of the figure
// and not on the other, as Qt's scan converter decides; the tests pin it.
// A lone figure with its corners near the image is scanned by FigureScanner,
// which decides every pixel as Qt's converter would, at a tenth of the cost.
#include "gpi/figure_cache.h"
#include "gpi/polygon_clip.h"
#include "gpi/scan_fill.h"
#include "gpi/surface.h"
#include "pm/pmx_surface.h"

#include "pm/pmwin.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace pm {
namespace {

constexpr QRgb kInitialFill = 0xFFFFFFFF;
// Wider and taller than any screen. A window's size comes from its caller
// unchecked; without a bound, one of 23000 x 23000 pixels would take 2 GiB
// for its image. What lies beyond the bound is never painted.
constexpr LONG kMaxExtent = 8192;
// Figures are clipped this far outside the image: the edges that remain are
// short enough for the rasteriser, and the pixels inside are the same.
constexpr LONG kClipMargin = 1;
// The scan converter visits every edge on every row of a figure; one with
// many corners goes to Qt's, which keeps a list of the edges a row crosses.
constexpr std::size_t kMaxScannedCorners = 64;

QImage blankImage(LONG cx, LONG cy) {
    QImage img(std::clamp<LONG>(cx, 0, kMaxExtent), std::clamp<LONG>(cy, 0, kMaxExtent),
               QImage::Format_RGB32);
    img.fill(kInitialFill);
    return img;
}

Qt::Alignment textAlignment(ULONG flags) {
    Qt::Alignment a = (flags & DT_CENTER)  ? Qt::AlignHCenter
                      : (flags & DT_RIGHT) ? Qt::AlignRight
                                           : Qt::AlignLeft;
    a |= (flags & DT_VCENTER)  ? Qt::AlignVCenter
         : (flags & DT_BOTTOM) ? Qt::AlignBottom
                               : Qt::AlignTop;
    return a;
}

class ImageSurface final : public Surface {
  public:
    ImageSurface(LONG cx, LONG cy) : image_(blankImage(cx, cy)) {}

    pmx::SurfaceKind kind() const override { return pmx::SurfaceKind::Image; }
    LONG width() const override { return image_.width(); }
    LONG height() const override { return image_.height(); }

    // The lower-left corner stays put: a pixel keeps its PS coordinates.
    void resize(LONG cx, LONG cy) override {
        endPainting();
        QImage next = blankImage(cx, cy);
        if (next.isNull() || image_.isNull()) {
            image_ = std::move(next);
            return;
        }
        QPainter p(&next);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, next.height() - image_.height(), image_);
        p.end();
        image_ = std::move(next);
    }

    void fillRect(const RECTL& rect, LONG, std::uint32_t rgb) override {
        const long long w = width(), h = height();
        const long long x0 = std::max<long long>(rect.xLeft, 0);
        const long long x1 = std::min<long long>(rect.xRight, w);
        const long long y0 = std::max<long long>(rect.yBottom, 0);
        const long long y1 = std::min<long long>(rect.yTop, h);
        if (x0 >= x1 || y0 >= y1) return;
        endPainting();
        const QRgb pixel = 0xFF000000u | rgb;
        if (x0 == 0 && y0 == 0 && x1 == w && y1 == h) {
            image_.fill(pixel); // a window's background: Qt's own fill is vectorised
            return;
        }
        // One detach for all rows (scanLine() asks for one per row).
        const qsizetype stride = image_.bytesPerLine();
        uchar* top = image_.bits() + (h - y1) * stride;
        for (long long y = y1 - 1; y >= y0; --y, top += stride) {
            auto* row = reinterpret_cast<QRgb*>(top);
            std::fill(row + x0, row + x1, pixel);
        }
    }

    void fillPolygon(const std::vector<POINTL>& points, LONG colorIndex,
                     std::uint32_t rgb) override {
        fillPath(points, {points.size()}, FillRule::EvenOdd, colorIndex, rgb);
    }

    void fillPath(const std::vector<POINTL>& points, const std::vector<std::size_t>& figureSizes,
                  FillRule rule, LONG, std::uint32_t rgb) override {
        if (image_.isNull()) return;
        const Qt::FillRule qtRule = rule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
        if (figureSizes.size() == 1) {
            fillFigure(points, qtRule, rgb);
            return;
        }
        QPainterPath path = toImagePath(points, figureSizes);
        path.setFillRule(qtRule);
        painter().fillPath(path, QColor::fromRgb(0xFF000000u | rgb));
    }

    const QImage& image() const {
        endPainting();
        return image_;
    }

    // The same pixels, from now on in `next`'s memory.
    bool adopt(QImage next) {
        if (next.size() != image_.size() || next.format() != image_.format() ||
            next.bytesPerLine() != image_.bytesPerLine() || next.isNull())
            return false;
        endPainting();
        std::memcpy(next.bits(), image_.constBits(), std::size_t(image_.sizeInBytes()));
        image_ = std::move(next);
        return true;
    }

    long drawText(const RECTL& rect, const QString& text, ULONG flags, std::uint32_t rgb) override {
        // Fonts need the GUI application; a program without one draws no text.
        if (image_.isNull() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return 0;
        const QRect box(rect.xLeft, height() - rect.yTop, rect.xRight - rect.xLeft,
                        rect.yTop - rect.yBottom);
        if (box.width() <= 0 || box.height() <= 0) return 0;
        QFont font;
        font.setPixelSize(std::max(1, box.height() * 3 / 4));
        font.setStyleStrategy(QFont::NoAntialias);
        const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width());
        QPainter& p = painter();
        p.save();
        p.setFont(font);
        p.setPen(QColor::fromRgb(0xFF000000u | rgb));
        p.setClipRect(box);
        p.drawText(box, textAlignment(flags) | Qt::TextSingleLine, shown);
        p.restore();
        return shown == text ? static_cast<long>(text.size()) : static_cast<long>(shown.size()) - 1;
    }

  private:
    // One painter for a run of fills: a clock lays a hundred figures per
    // frame, and starting a painter costs more than filling a segment.
    QPainter& painter() {
        if (!painter_) painter_ = std::make_unique<QPainter>();
        if (!painter_->isActive()) {
            painter_->begin(&image_);
            painter_->setRenderHint(QPainter::Antialiasing, false);
            painter_->setPen(Qt::NoPen);
            brush_.reset();
        }
        return *painter_;
    }
    // Before the pixels are read or written other than through the painter.
    void endPainting() const {
        if (painter_ && painter_->isActive()) painter_->end();
    }

    using Figure = QVarLengthArray<QPointF, 16>;

    // A figure clipped to a margin around the image, then flipped; fewer than
    // three points when nothing of it can be filled.
    Figure imageFigure(const POINTL* points, std::size_t size) const {
        const double w = width(), h = height();
        Figure out;
        const double m = kClipMargin;
        for (const auto& p : clipFigure(points, size, -m, -m, w + m, h + m))
            out.append(QPointF(p.x, h - p.y));
        return out;
    }

    QPainterPath toImagePath(const std::vector<POINTL>& points,
                             const std::vector<std::size_t>& figureSizes) const {
        QPainterPath path;
        std::size_t start = 0;
        for (std::size_t size : figureSizes) {
            size = std::min(size, points.size() - start);
            const Figure fig = imageFigure(points.data() + start, size);
            start += size;
            if (fig.size() < 3) continue;
            path.moveTo(fig[0]);
            for (qsizetype i = 1; i < fig.size(); ++i)
                path.lineTo(fig[i]);
            path.closeSubpath();
        }
        return path;
    }

    // One figure (a clock's segment): scanned here when its corners lie near
    // the image, else a clipped polygon for QPainter, without building a path.
    void fillFigure(const std::vector<POINTL>& points, Qt::FillRule rule, std::uint32_t rgb) {
        if (scanNearFigure(points, rule == Qt::WindingFill, rgb)) return;
        const Figure fig = imageFigure(points.data(), points.size());
        if (fig.size() < 3) return;
        QPainter& p = painter();
        if (brush_ != rgb) { // a new brush costs as much as a small fill
            p.setBrush(QColor::fromRgb(0xFF000000u | rgb));
            brush_ = rgb;
        }
        p.drawPolygon(fig.data(), int(fig.size()), rule);
    }

    // The figure's pixels found by our scanner, which covers what QPainter
    // would; false, and nothing painted, when a corner lies beyond the margin
    // that clipping keeps (inside it, clipping leaves the figure as it is).
    bool scanNearFigure(const std::vector<POINTL>& points, bool winding, std::uint32_t rgb) {
        const LONG w = width(), h = height();
        if (points.size() > kMaxScannedCorners) return false;
        corners_.clear();
        for (const POINTL& p : points) {
            if (p.x < -kClipMargin || p.x > w + kClipMargin || p.y < -kClipMargin ||
                p.y > h + kClipMargin)
                return false;
            corners_.push_back({int(p.x), int(h - p.y)});
        }
        endPainting();
        const std::span<const PixelSpan> spans =
            figures_.spans(corners_.data(), corners_.size(), winding, int(w), int(h), scanner_);
        const QRgb pixel = 0xFF000000u | rgb;
        uchar* bits = image_.bits();
        const qsizetype stride = image_.bytesPerLine();
        for (const PixelSpan& s : spans) {
            auto* row = reinterpret_cast<QRgb*>(bits + s.y * stride);
            std::fill(row + s.x0, row + s.x1, pixel);
        }
        return true;
    }

    QImage image_;
    std::vector<PixelPoint> corners_; // kept between figures for their room
    FigureScanner scanner_;
    FigureCache figures_;
    mutable std::unique_ptr<QPainter> painter_; // ends before the image goes
    std::optional<std::uint32_t> brush_;        // the painter's brush colour, once set
};

} // namespace

std::unique_ptr<Surface> makeImageSurface(LONG cx, LONG cy) {
    return std::make_unique<ImageSurface>(cx, cy);
}

const QImage* surfaceImage(const Surface& surface) {
    if (surface.kind() != pmx::SurfaceKind::Image) return nullptr;
    return &static_cast<const ImageSurface&>(surface).image();
}

bool adoptSurfacePixels(Surface& surface, QImage image) {
    if (surface.kind() != pmx::SurfaceKind::Image) return false;
    return static_cast<ImageSurface&>(surface).adopt(std::move(image));
}

} // namespace pm
