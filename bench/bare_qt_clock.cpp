// A bare Qt raster window of 400x60 that repaints a band (the width of two
// digits) once a second just after the boundary, through QWidget::update and
// the backing store: what any Qt Widgets clock pays for its toolkit, measured
// beside barhost by compare_peers.py.
#include <QApplication>
#include <QDateTime>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class BareClock : public QWidget {
  public:
    BareClock() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(400, 60);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++second_;
            update(width() - 80, 0, 80, height());
            arm();
        });
        arm();
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), second_ % 2 ? QColor(0x20, 0x20, 0x20) : QColor(0xff, 0x40, 0x40));
    }

  private:
    void arm() {
        const qint64 ms = QDateTime::currentMSecsSinceEpoch();
        timer_.start(int(1000 - ms % 1000 + 1));
    }
    QTimer timer_;
    int second_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareClock clock;
    clock.move(0, 400);
    clock.show();
    return app.exec();
}
