// The Qt widget that stands for one PM window: it shows the window's backing
// image, turns mouse input into posted PM messages and holds the Qt widget of
// a control (its content) filling it.
#pragma once

#include "pm/os2def.h"

#include "driver/qt/x11_band_put.h"

#include <QPointer>
#include <QWidget>

#include <span>

class QTimer;
class QWindow;

namespace pm {
struct Window;
}

namespace pm::qt {

class PmWidget : public QWidget {
  public:
    PmWidget(HWND hwnd, QWidget* parent);
    ~PmWidget() override;

    HWND hwnd() const { return hwnd_; }
    // The window is gone: the widget only waits for its deletion.
    void detach() { hwnd_ = NULLHANDLE; }

    QWidget* content() const { return content_; }
    void setContent(QWidget* content);
    // The widget that takes the keyboard focus for the window.
    QWidget* focusTarget() { return content_ ? content_.data() : this; }
    // The window's image changed inside `dirty` (PM coordinates): the screen
    // is asked to show those boxes of it.
    void showChanges(std::span<const RECTL> dirty);

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    Window* record() const;
    void noteImageCover(const QImage& image);
    [[gnu::noinline]] void updateBoxes(std::span<const RECTL> dirty);
    [[gnu::noinline]] void updateBands(std::span<const QRect> bands);
    void layoutContent();
    void postMouse(ULONG msg, const QMouseEvent* e);
    void followSystemMove();
    void keepModalWindowShown();
    void noteBackingStale();
    void refreshBackingStore();
    qreal deviceRatio();

    HWND hwnd_;
    QPointer<QWidget> content_;
    Qt::MouseButtons pressedHere_;
    QTimer* moveSettled_ = nullptr;
    // Qt has painted the widget since it was last shown: only then may changes
    // bypass it (a first paint, and whatever Qt paints around it, stays Qt's).
    bool paintedSinceShown_ = false;
    bool backingStale_ = false; // pixels were put on the screen past Qt's backing store
    QPointer<QWidget> watchedTop_;
    QPointer<QWindow> watchedHandle_;
    std::uint64_t watchedEpoch_ = 0; // widgetEpoch() when they were last looked at
    BandTarget target_;              // where the tick's boxes went last time
    qreal deviceRatio_ = 0; // devicePixelRatioF() until the screen changes; 0: not yet asked
};

// The widget of a window (nullptr without one).
PmWidget* widgetOf(const Window& w);

} // namespace pm::qt
